#ifndef CRANESOUND_CDBUFFERMANAGER_H
#define CRANESOUND_CDBUFFERMANAGER_H

#include <map>
#include <string>
#include <vector>

class CDSoundEngine;

// Effect file paths (exactly as given) to buffer ids of one sound engine;
// the ids of unloaded or failed files are reused last in, first out.
class CDBufferManager {
 public:
  explicit CDBufferManager(CDSoundEngine* soundEngine) : soundEngine_(soundEngine) {}

  // The file's id, loading it first when `create`; -1 when it is not
  // loaded (or failed to load). A failed file is tried again next time.
  int bufferForFile(const std::string& filePath, bool create);
  void releaseBufferForFile(const std::string& filePath);

 private:
  std::map<std::string, int> loadedBuffers_;
  std::vector<int> freedBuffers_;
  CDSoundEngine* soundEngine_;
  int nextBufferId_ = 0;
};

#endif
