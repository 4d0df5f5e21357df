#include "table/ChannelTableModel.h"
