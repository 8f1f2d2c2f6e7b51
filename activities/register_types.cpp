/*
 * Gathers the registration of the activity components in one place: two shared components
 * directly, the others through one function per activity kind.
 */
#include "activities/register_types.h"

#include "activities/colour_picture/register_colour_picture.h"
#include "activities/idle_reprompt.h"
#include "activities/introduction/register_introduction.h"
#include "activities/missing_item/register_missing_item.h"
#include "activities/next_activity_handler.h"
#include "activities/one_by_one/register_one_by_one.h"
#include "activities/scroll_introduction/register_scroll_introduction.h"
#include "activities/tracing/register_tracing.h"

namespace tamsolo {

void RegisterActivitiesTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a repeated call returns at once and nothing is registered
    // from here twice.
    done = true;
    RegisterType<NextActivityHandler>("NextActivityHandler");
    RegisterType<IdleReprompt>("IdleReprompt");
    // One line per activity kind.
    RegisterTracingTypes();
    RegisterMissingItemTypes();
    RegisterIntroductionTypes();
    RegisterScrollIntroductionTypes();
    RegisterColourPictureTypes();
    RegisterOneByOneTypes();
}

}  // namespace tamsolo
