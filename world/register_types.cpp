/*
 * Registers five component types under strings equal to their class names;
 * NearestCollectablePointer and SkyColourButton have their code beside the spawner, in
 * vehicle_spawner.cpp.
 */
#include "world/register_types.h"

#include "world/parallax_layer.h"
#include "world/vehicle_controller.h"
#include "world/vehicle_spawner.h"

namespace tamsolo {

void RegisterWorldTypes() {
    RegisterType<VehicleController>("VehicleController");
    RegisterType<VehicleSpawner>("VehicleSpawner");
    RegisterType<NearestCollectablePointer>("NearestCollectablePointer");
    RegisterType<SkyColourButton>("SkyColourButton");
    RegisterType<ParallaxLayer>("ParallaxLayer");
}

}  // namespace tamsolo
