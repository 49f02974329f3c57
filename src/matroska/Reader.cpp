// placeholder until the reader lands
#include "Inc_matroska.h"
