-- Every text argument of the service, texture and file bindings may be nil
-- (or missing): the call goes through with the empty text or nothing.
local info = AppInformation:getInstance()
local manager = CommunicationManager:instance()
local calls = {
  function() return VLFileUtils:getActualFullPathFromRelativePath(nil) end,
  function() return VLFileUtils:createDirectoryIfNotExits(nil) end,
  function() return VLFileUtils:fileExists(nil, 5, nil) end,
  function() return VLFileUtils:removeDirectory(nil) end,
  function() return VLFileUtils:copyFile(nil, nil, 1) end,
  function() return PostCommunicationTask(nil):addField(nil, nil) end,
  function() return manager:getJsonTaskResponse(nil) end,
  function() return VLNotificationManager:instance():addNotification(1, nil, 1, nil) end,
  function() return VLFileLogger():emit(1, nil) end,
  function() return VLFileLogger():setFileName(nil) end,
  function() return PlatformTool:md5file(nil, nil) end,
  function() return PlatformTool:md5sum(nil) end,
  function() return PlatformTool:base64_decode_aes_decrypt(nil, nil) end,
  function() return PlatformTool:base64_decode2(nil) end,
  function() return CCFileUtils:fullPathFromRelativePath(nil) end,
  function() return CCFileUtils:fullPathFromRelativeFile(nil, nil) end,
  function() return CCFileUtils:iPadRetinaDisplayFileExistsAtPath(nil) end,
  function() return CCTextureCache:sharedTextureCache():addImage(nil) end,
  function() return CCTextureCache:sharedTextureCache():textureForKey(nil) end,
  function() return CCTextureCache:sharedTextureCache():removeTextureForKey(nil) end,
  function() return CCTextureCache:sharedTextureCache():addPVRImage(nil) end,
  function() return CCTextureAtlas:textureAtlasWithFile(nil, 2) end,
  function() return info:getValue(nil) end,
  function() return info:setValue(nil, nil) end,
  function() return info:getAppSetting(nil) end,
  function() return info:getRealFileName(nil) end,
  function() return info:getSignature(nil, nil) end,
  function() return info:openURL(nil) end,
  function() return AppInformation:fileDebugLog(nil) end,
  function() return decryptFile(nil) end,
  function() return requireFile(nil, nil) end,
}
for i, call in ipairs(calls) do
  local ok, err = pcall(call)
  assert(ok, "call " .. i .. ": " .. tostring(err))
end
return true
