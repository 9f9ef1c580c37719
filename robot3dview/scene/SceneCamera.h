#pragma once
// Loads the projection and model-view matrices and the viewport of the
// scene's current camera (GL context current).
namespace fbx {
class Scene;
}

void SetCamera(fbx::Scene *scene, int w, int h);
