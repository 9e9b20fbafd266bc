/*
 * Gathers the cutscene behaviours in one function that registers each class under a string equal
 * to its class name. A new behaviour in this folder needs both its include and its own line here.
 */
#include "cutscenes/cutscene_types.h"

#include "cutscenes/cut_scene_camera.h"
#include "cutscenes/cut_scene_manager.h"
#include "cutscenes/cut_scenes.h"
#include "cutscenes/eye_cut_scene.h"
#include "cutscenes/temp_cut_scene.h"
#include "cutscenes/tutorial.h"
#include "cutscenes/updated_cut_scene.h"
#include "platform/core/reflect.h"

namespace fd {

void registerCutsceneTypes() {
    registerType<CutSceneCamera>("CutSceneCamera");
    registerType<CutSceneManager>("CutSceneManager");
    registerType<CutScenes>("CutScenes");
    registerType<EyeCutScene>("EyeCutScene");
    registerType<TempCutScene>("TempCutScene");
    registerType<Tutorial>("Tutorial");
    registerType<UpdatedCutScene>("UpdatedCutScene");
}

}  // namespace fd
