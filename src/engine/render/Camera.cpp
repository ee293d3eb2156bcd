#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"

namespace sw {

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Vec2 Camera::position() const {
    return transform().position().xy();
}

CameraView Camera::view() const {
    CameraView v;
    v.center = position();
    v.orthographicSize = orthographicSize > 0.f ? orthographicSize : 0.0001f;
    v.screenWidth = Screen::width();
    v.screenHeight = Screen::height();
    return v;
}

Camera* Camera::main() {
    SceneManager* scene = SceneManager::current();
    return scene ? scene->findObjectOfType<Camera>() : nullptr;
}

CameraView Camera::mainView() {
    if (const Camera* cam = main()) return cam->view();
    CameraView v;
    v.screenWidth = Screen::width();
    v.screenHeight = Screen::height();
    return v;
}

}  // namespace sw
