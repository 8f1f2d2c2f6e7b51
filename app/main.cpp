/*
 * Logs the app's name at info level and exits with status 0.
 */
#include "platform/engine/log.h"

int main() {
    tamsolo::Log::Info("Tamsolo Academy");
    return 0;
}
