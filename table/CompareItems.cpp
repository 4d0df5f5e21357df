#include "table/CompareItems.h"
