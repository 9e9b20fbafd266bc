// The one translation unit that holds the glTF reader's implementation. Its writer still uses
// file streams with the file system switched off, so they are brought in here.
#include <fstream>

#define TINYGLTF_IMPLEMENTATION
#include "platform/assets/detail/tiny_gltf.h"
