// The grid's types as the world's tools knew them; they live with the file formats now.
#pragma once
#include "formats/grid.h"
