/*
 * Gives the class's two static members their storage and starting values.
 */
#include "sdk_bridge/VLMPAgent.h"

bool VLMPAgent::isInited = false;
int VLMPAgent::flushCount = 0;
