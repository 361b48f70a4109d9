// The installation's vendor identifier and the interface whose addresses are reported.
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "hostkit/device/Identifiers.h"
#include "hostkit/foundation/Bundle.h"
#include "tests/support/hostkit/ScratchFolder.h"

namespace {

// Points the main bundle's documents at a scratch folder, so the identifier file belongs to one
// test. The bundle and the interface name are shared by the whole process, which is why TearDown
// puts both back.
class IdentifiersTest : public ::testing::Test {
 protected:
  void SetUp() override { hostkit::Bundle::mainBundle().setDocumentsPath(scratch.path("Documents")); }
  void TearDown() override {
    hostkit::Bundle::mainBundle().resetForTests();
    hostkit::setPrimaryInterfaceName("");
  }
  std::string idFile() const { return scratch.path("Documents/vendor_identifier"); }

  testsupport::ScratchFolder scratch{"shell-identifiers"};
};

TEST_F(IdentifiersTest, VendorIdentifierIsMadeOnceAndReadBackAtEachLaunch) {
  const std::string first = hostkit::installationVendorIdentifier();
  EXPECT_EQ(first.size(), 36u);
  struct stat info {};
  ASSERT_EQ(stat(idFile().c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also carries.
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "owner-only";
  EXPECT_EQ(hostkit::installationVendorIdentifier(), first) << "the next launch reads it back";

  // The temporary stream truncates the file and closes it at the end of this statement, so the bad
  // text is in place before the next call. That call must replace it and save the result, as the
  // last check reads the same value again.
  std::ofstream(idFile()) << "not an identifier";
  const std::string remade = hostkit::installationVendorIdentifier();
  EXPECT_NE(remade, first);
  EXPECT_EQ(remade.size(), 36u);
  EXPECT_EQ(hostkit::installationVendorIdentifier(), remade);
}

TEST_F(IdentifiersTest, PrimaryInterfaceIsTheSettingElseTheFirstUpNonLoopback) {
  hostkit::setPrimaryInterfaceName("lo");
  EXPECT_EQ(hostkit::primaryInterfaceName(), "lo");
  EXPECT_EQ(hostkit::primaryInterfaceMac(), std::optional<std::string>("000000000000"));
  EXPECT_EQ(hostkit::primaryInterfaceIPv4(), std::optional<std::string>("127.0.0.1"));

  // A name that matches nothing is reported as such; no other interface is used in its place.
  hostkit::setPrimaryInterfaceName("no-such-if0");
  EXPECT_EQ(hostkit::readPrimaryInterfaceMac().outcome, hostkit::MacLookup::NoInterface);
  EXPECT_FALSE(hostkit::primaryInterfaceIPv4());

  hostkit::setPrimaryInterfaceName("");
  const std::string chosen = hostkit::primaryInterfaceName();
  std::string expected;
  ifaddrs* list = nullptr;
  ASSERT_EQ(getifaddrs(&list), 0);
  // Works out the expected name independently, in the system's own order, and stops at the first
  // match. If no such interface is up, expected stays empty and the chosen name must be empty too.
  for (ifaddrs* entry = list; entry && expected.empty(); entry = entry->ifa_next)
    if ((entry->ifa_flags & IFF_UP) && !(entry->ifa_flags & IFF_LOOPBACK)) expected = entry->ifa_name;
  freeifaddrs(list);
  EXPECT_EQ(chosen, expected);
  EXPECT_NE(chosen, "lo");
  EXPECT_NE(chosen, "en0") << "no fixed phone name";
}

}  // namespace
