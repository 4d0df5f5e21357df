#include "table/Windows1251.h"
