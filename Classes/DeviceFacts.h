#ifndef CLASSES_DEVICEFACTS_H
#define CLASSES_DEVICEFACTS_H

#include <string>

// Device facts for the shell and the scripts.
// 1 phone of screen scale 1, 2 phone of scale above 1, 3 tablet of scale 1,
// 4 tablet of scale above 1.
int getDeviceID();
// The hardware model ("iPhone10,3").
std::string getDeviceModel();
// The device identifier kept in the keychain; made (and stored) on first use.
std::string getCFUUID();

// The keychain service of the device identifier.
extern const char kDeviceIdentifierService[];

#endif
