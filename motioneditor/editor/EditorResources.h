#pragma once
// Registers the editor's compiled-in style sheets and images (under
// ":/res/"). Safe to call more than once.
void initEditorResources();
