#pragma once
// Registers the images and style sheets of the robot panel and its dialogs
// (once per process).
void initRobotPanelResources();
