/*
 * Registers the share button's component type under its class name as a string.
 */
#include "sharing/register_sharing_types.h"

#include "sharing/native_android_share_to_particular_app.h"

namespace tamsolo {

void RegisterSharingTypes() {
    RegisterType<NativeAndroidShareToParticularApp>("NativeAndroidShareToParticularApp");
}

}  // namespace tamsolo
