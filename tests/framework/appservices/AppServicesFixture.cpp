/*
 * Builds the world the app-services tests run in: a scratch folder holding bundle, Documents and
 * keychain, with the shared objects pointed at it. It also makes test data, namely packed files
 * and SQLite resource libraries. SetUp must direct the bundle to the scratch paths before it
 * resets AppInformation, and TearDown undoes the steps in roughly the reverse order.
 */
#include "tests/framework/appservices/AppServicesFixture.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>

#include "framework/crypto/AESCipher.h"
#include "tests/support/hostkit/Compression.h"

namespace testsupport {

// Appends the claimed length as four bytes, lowest first: 0x105 becomes 05 01 00 00. It is a
// separate argument so that a test can claim a length that differs from the real one.
std::string zlibWithLength(const std::string& source, uint32_t claimedLength) {
  std::string out = deflated(source);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((claimedLength >> shift) & 0xff));
  return out;
}

std::string zlibWithLength(const std::string& source) {
  return zlibWithLength(source, static_cast<uint32_t>(source.size()));
}

std::string packStoredFile(const std::string& source, bool encrypt, bool compress, const std::string& key,
                           const std::string& iv) {
  // Compression comes first, so the length trailer ends up inside the encrypted data.
  std::string stored = compress ? zlibWithLength(source) : source;
  if (!encrypt) return stored;
  unsigned char* out = nullptr;
  size_t outLength = 0;
  AESEncrypt(reinterpret_cast<const unsigned char*>(stored.data()), stored.size(),
             reinterpret_cast<const unsigned char*>(key.data()), key.size(),
             reinterpret_cast<const unsigned char*>(iv.data()), iv.size(), &out, &outLength);
  // Takes ownership of the array AESEncrypt allocated; a null result is returned as an empty
  // string.
  std::unique_ptr<unsigned char[]> owner(out);
  return out ? std::string(reinterpret_cast<char*>(out), outLength) : "";
}

void runSql(const std::string& databasePath, const std::string& sql) {
  std::filesystem::create_directories(std::filesystem::path(databasePath).parent_path());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(databasePath.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The message is copied and the database closed before the last assertion, which returns at once
  // on failure. That return leaves only this function, so the caller carries on.
  std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

void AppServicesTest::SetUp() {
  ASSERT_FALSE(m_scratch.path().empty());
  m_root = m_scratch.path();
  std::filesystem::create_directories(bundlePath());
  hostkit::Bundle::mainBundle().resetForTests();
  hostkit::Bundle::mainBundle().setResourcePath(bundlePath());
  hostkit::Bundle::mainBundle().setDocumentsPath(documentsPath());
  hostkit::Keychain::shared().setStorePath(m_root + "/keychain.plist");
  crane2d::CCPoolManager::getInstance()->push();
  // Comes last because the default paths are built from the bundle settings made above.
  AppInformation::getInstance()->resetForTests();
}

void AppServicesTest::TearDown() {
  AppInformation::getInstance()->resetForTests();
  crane2d::CCPoolManager::getInstance()->pop();
  hostkit::Bundle::mainBundle().resetForTests();
}

std::string AppServicesTest::debugLog() {
  info()->setEnableLogFastFlush(true);
  // With fast flush on, this closing line pushes the earlier buffered ones to disk before the file
  // is read. Fast flush stays on afterwards.
  info()->getFileLogger("debug")->emit(1, "(end)");
  return readFile(documentsPath() + "/vesk.debug.log");
}

// Each row needs four entries: type, filename, url and isload, the last inserted unquoted as a
// number. Different versions add tables to the same file, but repeating a version fails at CREATE
// TABLE.
void AppServicesTest::writeBundleReslib(const std::string& version,
                                        const std::vector<std::vector<std::string>>& rows) {
  std::string path = bundlePath() + "/release/214/1992mansfortunesareaccordingtohispains";
  std::string sql = "CREATE TABLE \"version_" + version + "\" (type text, filename text, url text, isload integer);";
  for (const auto& row : rows) {
    sql += "INSERT INTO \"version_" + version + "\" VALUES ('" + row[0] + "', '" + row[1] + "', '" + row[2] + "', " +
           row[3] + ");";
  }
  runSql(path, sql);
}

}  // namespace testsupport
