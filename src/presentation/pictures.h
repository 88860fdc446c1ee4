// The picture file's layout for the data builder, which knew it here; it lives in world/pictures.h.
#pragma once
#include "world/pictures.h"
