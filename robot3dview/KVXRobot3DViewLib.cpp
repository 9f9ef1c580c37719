// The 3D robot view library. Its scene, GL widget and control panel are added
// by the files listed in this folder's CMakeLists.txt.
