/*
 * Registers the book and its Page entries by name for use in templates.
 */
#include "activities/introduction/register_introduction.h"

#include "activities/introduction/simple_introduction.h"

namespace tamsolo {

void RegisterIntroductionTypes() {
    RegisterType<Page>("Page");
    RegisterType<SimpleIntroduction>("SimpleIntroduction");
}

}  // namespace tamsolo
