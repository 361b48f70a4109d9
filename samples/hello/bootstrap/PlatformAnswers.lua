-- The platform tool answers through one global callback. Each part that
-- waits for answers of its own adds a taker (true when it took the text);
-- an answer no taker wants is kept in platformAnswers and handed to the one
-- part that shows the rest.
local PlatformAnswers = {takers = {}, others = nil}

platformAnswers = {}

function PlatformToolCallback(text)
  for _, take in ipairs(PlatformAnswers.takers) do
    if take(text) then return 0 end
  end
  platformAnswers[#platformAnswers + 1] = text
  if PlatformAnswers.others then PlatformAnswers.others(text) end
  return 0
end

return PlatformAnswers
