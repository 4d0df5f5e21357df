#include "scan/ChartParser.h"
