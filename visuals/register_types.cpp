/*
 * Registers the visual components, and the enums some of them use, under the names templates refer
 * to them by. In every call the string repeats the C++ name, so renaming a class or enumerator
 * leaves the registered name as it was until the string is changed too. Each enum is registered
 * ahead of the component that declares it. Run it before parsing templates that use these
 * components.
 */
#include "visuals/register_types.h"

#include "platform/engine/reflection.h"
#include "visuals/cam_color.h"
#include "visuals/camera_event_handler.h"
#include "visuals/camera_shake.h"
#include "visuals/common_on_click_events.h"
#include "visuals/destroy_after_time.h"
#include "visuals/fade_color.h"
#include "visuals/fill_sprite_in_time.h"
#include "visuals/look_toward_cam.h"
#include "visuals/move_in_dir.h"
#include "visuals/on_enable_effect_instantiator.h"
#include "visuals/on_trigger_event_instantiator.h"
#include "visuals/player_camera.h"
#include "visuals/rotate_always.h"
#include "visuals/shake_animation.h"
#include "visuals/size_animation.h"
#include "visuals/target_indicator.h"
#include "visuals/timely_disable_render.h"
#include "visuals/timely_enable_objects.h"
#include "visuals/tween_movement.h"
#include "visuals/tween_movement_inspector_button.h"
#include "visuals/tween_movement_to_transform.h"
#include "visuals/tween_movement_with_intervals.h"
#include "visuals/ui_image_animation.h"

namespace tamsolo {

void RegisterVisualsTypes() {
    // The State enums of the tween classes are separate C++ types even where their enumerators
    // share names, so each has its own registration.
    RegisterEnum<TweenMovement::State>(
        {{"REACHPOINT", TweenMovement::State::REACHPOINT}, {"LOOP", TweenMovement::State::LOOP}});
    RegisterEnum<TweenMovementInspectorButton::State>(
        {{"REACHPOINT", TweenMovementInspectorButton::State::REACHPOINT},
         {"LOOP", TweenMovementInspectorButton::State::LOOP}});
    // REACHPOINT is the one name made known for this enum; LOOP is not accepted here as it is for
    // TweenMovement.
    RegisterEnum<TweenMovementToTransform::State>(
        {{"REACHPOINT", TweenMovementToTransform::State::REACHPOINT}});
    RegisterEnum<TweenMovementWithIntervals::State>(
        {{"REACHININTERVALS", TweenMovementWithIntervals::State::REACHININTERVALS},
         {"INFINITELOOP", TweenMovementWithIntervals::State::INFINITELOOP}});
    RegisterType<TweenMovement>("TweenMovement");
    RegisterType<TweenMovementInspectorButton>("TweenMovementInspectorButton");
    RegisterType<TweenMovementToTransform>("TweenMovementToTransform");
    RegisterType<TweenMovementWithIntervals>("TweenMovementWithIntervals");

    // Each name is paired with its value explicitly, so the order within the list carries no
    // meaning.
    RegisterEnum<TimelyEnableObjects::State>(
        {{"ONETIME", TimelyEnableObjects::State::ONETIME},
         {"PINGPONG", TimelyEnableObjects::State::PINGPONG},
         {"LOOP_ON_OFF", TimelyEnableObjects::State::LOOP_ON_OFF},
         {"LOOP_CHANGECOLOR", TimelyEnableObjects::State::LOOP_CHANGECOLOR}});
    // HEARBEAT is spelled as in the enum; a template has to use the same spelling.
    RegisterEnum<SizeAnimation::state>(
        {{"HEARBEAT", SizeAnimation::state::HEARBEAT}, {"POPUP", SizeAnimation::state::POPUP}});
    // The name chosen here decides which branch InitEvent takes.
    RegisterEnum<OnTrigger_EventInstantiator::EventType>(
        {{"INSTANTIATE_OBJECT", OnTrigger_EventInstantiator::EventType::INSTANTIATE_OBJECT},
         {"LEVEL_COMPLETE", OnTrigger_EventInstantiator::EventType::LEVEL_COMPLETE}});
    // The order of this list is free, but the order in the enum itself is not: MoveInDir::Update
    // computes the axis and the sign from the numeric values.
    RegisterEnum<MoveInDir::State>({{"pos_X", MoveInDir::State::pos_X},
                                    {"neg_X", MoveInDir::State::neg_X},
                                    {"pos_Y", MoveInDir::State::pos_Y},
                                    {"neg_Y", MoveInDir::State::neg_Y},
                                    {"pos_Z", MoveInDir::State::pos_Z},
                                    {"neg_Z", MoveInDir::State::neg_Z}});
    RegisterType<TimelyEnableObjects>("TimelyEnableObjects");
    RegisterType<UIImageAnimation>("UIImageAnimation");
    RegisterType<ShakeAnimation>("ShakeAnimation");
    RegisterType<SizeAnimation>("SizeAnimation");
    // Its `effect` list holds Effect structs, which have a describe of their own but no
    // registration by name here.
    RegisterType<OnEnableEffectInstantiator>("OnEnableEffectInstantiator");
    RegisterType<OnTrigger_EventInstantiator>("OnTrigger_EventInstantiator");
    RegisterType<MoveInDir>("MoveInDir");
    RegisterType<RotateAlways>("RotateAlways");
    RegisterType<TimelyDisableRender>("TimelyDisableRender");
    RegisterType<DestroyAfterTime>("DestroyAfterTime");
    RegisterType<FadeColor>("FadeColor");
    RegisterType<FillSpriteInTime>("FillSpriteInTime");
    // Offers templates two methods and no fields, so there is nothing to configure on it.
    RegisterType<CommonOnClickEvents>("CommonOnClickEvents");

    RegisterType<PlayerCamera>("PlayerCamera");
    RegisterType<CameraShake>("CameraShake");
    // Its shakeScript field refers to a CameraShake, the component registered just above.
    RegisterType<CameraEventHandler>("CameraEventHandler");
    RegisterType<CamColor>("CamColor");
    // Its describe lists nothing, so a template can add the component but not set its camera,
    // which Start finds.
    RegisterType<LookTowardCam>("LookTowardCam");
    RegisterType<TargetIndicator>("TargetIndicator");
}

}  // namespace tamsolo
