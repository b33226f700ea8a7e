#pragma once
// Declarations of the stb parts the cooker uses; the implementations are compiled once in StbImpl.cpp.
#include <stb/stb_image_write.h>
#include <stb/stb_rect_pack.h>
