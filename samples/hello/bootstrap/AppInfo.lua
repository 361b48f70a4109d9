-- The design size the application recorded at launch, read from the
-- application-information service, and the sample's log file: the service's
-- default file logger (Documents/vesk.default.log).
local info = AppInformation:getInstance()
local logger = info:getFileLogger()
logger:setLevel(VL_LOG_INFO)

local design = {width = info.originScreenWidth, height = info.originScreenHeight, logger = logger}
logger:info(string.format("hello: design size %.0f x %.0f, run mode %d", design.width, design.height, info.mode))
return design
