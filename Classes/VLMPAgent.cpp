#include "Classes/VLMPAgent.h"

bool VLMPAgent::isInited = false;
int VLMPAgent::flushCount = 0;
