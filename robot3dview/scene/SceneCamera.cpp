/*
 * Loads the viewport, projection and model-view from the view setup of the camera
 * resolveDrawingCamera picks; with no camera, GL state is left untouched.
 */
#include "SceneCamera.h"

#include "CameraNavigation.h"
#include "FbxCamera.h"
#include "SceneGl.h"

void SetCamera(fbx::Scene *scene, int w, int h)
{
    fbx::Camera *cam = resolveDrawingCamera(scene);
    if (!cam)
        return;
    const ViewSetup v = computeViewSetup(*cam, w, h);
    glViewport(v.viewportX, v.viewportY, v.viewportW, v.viewportH);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (v.orthographic) {
        glOrtho(v.left, v.right, v.bottom, v.top, v.nearPlane, v.farPlane);
    } else {
        // Applied before the perspective, so the film shift moves the image in clip space.
        glTranslated(v.filmShiftX, v.filmShiftY, 0.0);
        gluPerspective(v.fovY, v.aspect, v.nearPlane, v.farPlane);
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(v.eye.x, v.eye.y, v.eye.z, v.centre.x, v.centre.y, v.centre.z, v.up.x, v.up.y, v.up.z);
}
