/*
 * Calls the registration function of each subsystem in one fixed sequence, platform layers first
 * and the app's own types after them. A static flag lets only the first call through, so start-up
 * code and benchmarks can both call it freely.
 */
#include "app/register_all.h"

#include "activities/register_types.h"
#include "ads/register_ads_types.h"
#include "audio/register_types.h"
#include "core/register_types.h"
#include "menus/register_types.h"
#include "persistence/register_types.h"
#include "platform/audio/register_audio_types.h"
#include "platform/engine/register_types.h"
#include "platform/physics/register_physics_types.h"
#include "platform/render/register_types.h"
#include "platform/sdk/register_sdk_types.h"
#include "platform/ui/register_types.h"
#include "sharing/register_sharing_types.h"
#include "visuals/register_types.h"
#include "world/register_types.h"

namespace tamsolo {

void RegisterAllTypes() {
    static bool done = false;
    if (done) return;
    // Set before the calls below, so a nested call would return at once. The flag has no lock: the
    // first call must not race with another thread.
    done = true;
    RegisterEngineTypes();
    RegisterRenderTypes();
    RegisterUiTypes();
    RegisterAudioTypes();
    RegisterPhysicsTypes();
    RegisterSdkTypes();
    RegisterPersistenceTypes();
    RegisterSoundTypes();
    RegisterAdsTypes();
    RegisterSharingTypes();
    RegisterCoreTypes();
    RegisterMenusTypes();
    RegisterActivitiesTypes();
    RegisterVisualsTypes();
    RegisterWorldTypes();
}

}  // namespace tamsolo
