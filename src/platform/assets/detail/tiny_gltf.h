#pragma once
// The glTF reader as this module builds it: no file system (a model's buffers and pictures must be
// inside its .glb, so a file can name nothing outside itself) and no image decoding (pictures stay
// encoded until a renderer uploads them). Every file of the module includes it through here, so
// the declarations match the one implementation in tiny_gltf.cpp.
#define TINYGLTF_NO_FS
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>
