// The picture decoder's implementation, for targets that have no stb library to link.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
