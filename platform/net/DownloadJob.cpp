#include "platform/net/DownloadJob.h"
