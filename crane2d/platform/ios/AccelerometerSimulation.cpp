/*
 * Feeds simulated samples in as text: the first getAccelerometer call opens the socket on g_port,
 * and each datagram goes to processNotification, which splits it, refills the one m_accObject and
 * calls the receiver if set.
 */
#include "crane2d/platform/ios/AccelerometerSimulation.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "crane2d/platform/CCCommon.h"

namespace crane2d {

namespace {

std::uint16_t g_port = AccelerometerSimulation::kPort;

std::vector<std::string> splitFields(const std::string& text) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = text.find(',', start);
    // At the last field comma is npos, so the count reaches past the end and substr stops at the
    // end of the text; "a,,b" gives three fields, the middle one empty.
    fields.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return fields;
}

double number(const std::string& field) { return std::strtod(field.c_str(), nullptr); }

}  // namespace

AccelerometerSimulation* AccelerometerSimulation::getAccelerometer() {
  static std::unique_ptr<AccelerometerSimulation> simulation(new AccelerometerSimulation());
  return simulation.get();
}

void AccelerometerSimulation::usePort(std::uint16_t port) { g_port = port; }

AccelerometerSimulation::AccelerometerSimulation()
    : m_udpSocket(std::make_unique<hostkit::LoopbackDatagramReceiver>(
          g_port, kBufferSize, [this](const std::string& text) { processNotification(text); })) {
  if (!m_udpSocket->isListening()) CCLog("Accelerometer simulation: %s", m_udpSocket->failure().c_str());
}

void AccelerometerSimulation::processNotification(const std::string& text) {
  std::vector<std::string> fields = splitFields(text);
  // Too few fields leave the previous sample untouched; the tag in field 0 is not checked and
  // fields after the fifth are ignored.
  if (fields.size() < 5) return;
  m_accObject.timestamp = number(fields[1]);
  m_accObject.x = number(fields[2]);
  m_accObject.y = number(fields[3]);
  m_accObject.z = number(fields[4]);
  if (m_receiver) m_receiver(this, &m_accObject);
}

}  // namespace crane2d
