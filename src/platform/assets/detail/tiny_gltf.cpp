// The one translation unit that holds the glTF reader's implementation, on RapidJSON: a person's
// file is mostly JSON (its clips' accessors), which RapidJSON reads several times faster than the
// default. The writer still uses file streams with the file system switched off, so they are
// brought in here.
#include <fstream>

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/rapidjson.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#define TINYGLTF_USE_RAPIDJSON
#define TINYGLTF_USE_RAPIDJSON_CRTALLOCATOR
#define TINYGLTF_NO_INCLUDE_RAPIDJSON
#define TINYGLTF_IMPLEMENTATION
#include "platform/assets/detail/tiny_gltf.h"
