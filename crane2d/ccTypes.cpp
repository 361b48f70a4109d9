/*
 * Defines the engine's named colours as constant red, green and blue triples, with 255 as full
 * intensity.
 */
#include "crane2d/ccTypes.h"

namespace crane2d {

const ccColor3B ccWHITE = {255, 255, 255};
const ccColor3B ccYELLOW = {255, 255, 0};
const ccColor3B ccBLUE = {0, 0, 255};
const ccColor3B ccGREEN = {0, 255, 0};
const ccColor3B ccRED = {255, 0, 0};
const ccColor3B ccMAGENTA = {255, 0, 255};
const ccColor3B ccBLACK = {0, 0, 0};
const ccColor3B ccORANGE = {255, 127, 0};
// Equal channels give a neutral tone; 166 / 255 is about 65%, lighter than a half-intensity grey.
const ccColor3B ccGRAY = {166, 166, 166};

}  // namespace crane2d
