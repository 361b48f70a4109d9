-- The script registry in registration order, walked as a census: every
-- class with its base (none for a class without one) and whether Lua collects
-- its values, every constant with its value and every global function, each
-- at its place. tools/check_registry.py reads the same lines at build time and
-- compares them with the generated registration (order, bases, collectors
-- and, once every class is bound, the totals); each class's functions are
-- listed by name in tools/registry_functions.txt.
local registry = {
  -- group 1
  {"class", "ccColor3B", collector = true},
  {"global", "ccc3"},
  {"class", "ccColor4B", collector = true},
  {"global", "ccc4f"},
  {"class", "ccColor4F", collector = true},
  {"global", "ccc4FFromccc3B"},
  {"global", "ccc4FFromccc4B"},
  {"global", "ccc4FEqual"},
  {"class", "ccGridSize", collector = true},
  {"global", "ccg"},
  {"class", "ccBlendFunc", collector = true},
  {"const", "CCTextAlignmentLeft", 0},
  {"const", "CCTextAlignmentCenter", 1},
  {"const", "CCTextAlignmentRight", 2},
  {"global", "CCLuaLog"},
  {"global", "CCMessageBox"},
  {"class", "CCAffineTransform", collector = true},
  {"global", "__CCAffineTransformMake"},
  {"global", "CCAffineTransformMake"},
  {"global", "__CCPointApplyAffineTransform"},
  {"global", "CCPointApplyAffineTransform"},
  {"global", "CCSizeApplyAffineTransform"},
  {"global", "__CCSizeApplyAffineTransform"},
  {"global", "CCAffineTransformMakeIdentity"},
  {"global", "CCRectApplyAffineTransform"},
  {"global", "CCAffineTransformTranslate"},
  {"global", "CCAffineTransformRotate"},
  {"global", "CCAffineTransformScale"},
  {"global", "CCAffineTransformConcat"},
  {"global", "CCAffineTransformEqualToTransform"},
  {"global", "CCAffineTransformInvert"},
  {"class", "CCPoint", collector = true},
  {"class", "CCSize", collector = true},
  {"class", "CCRect", collector = true},
  {"global", "CCPointMake"},
  {"global", "CCSizeMake"},
  {"global", "CCRectMake"},
  {"class", "CCObject"},
  {"class", "CCString", base = "CCObject"},
  {"class", "CCArray", base = "CCObject"},
  {"class", "CCMutableArray_CCObject__", base = "CCObject", collector = true},
  {"class", "CCMutableArray_CCSpriteFrame__", base = "CCObject", collector = true},
  {"class", "CCMutableArray_CCFiniteTimeAction__", base = "CCObject", collector = true},
  {"class", "CCMutableDictionary_std__string_CCObject__", base = "CCObject"},
  -- group 2
  {"class", "CCCamera", base = "CCObject"},
  {"const", "kCCiOSVersion_3_0", 50331648},
  {"const", "kCCiOSVersion_3_1", 50397184},
  {"const", "kCCiOSVersion_3_1_1", 50397440},
  {"const", "kCCiOSVersion_3_1_2", 50397696},
  {"const", "kCCiOSVersion_3_1_3", 50397952},
  {"const", "kCCiOSVersion_3_2", 50462720},
  {"const", "kCCiOSVersion_3_2_1", 50462976},
  {"const", "kCCiOSVersion_4_0", 67108864},
  {"const", "kCCiOSVersion_4_0_1", 67109120},
  {"const", "kCCiOSVersion_4_1", 67174400},
  {"const", "kCCiOSVersion_4_2", 67239936},
  {"const", "kCCiOSVersion_4_3", 67305472},
  {"const", "kCCiOSVersion_4_3_1", 67305728},
  {"const", "kCCiOSVersion_4_3_2", 67305984},
  {"const", "kCCiOSVersion_4_3_3", 67306240},
  {"const", "GLES_VER_INVALID", 0},
  {"const", "GLES_VER_1_0", 1},
  {"const", "GLES_VER_1_1", 2},
  {"const", "GLES_VER_2_0", 3},
  {"class", "CCConfiguration", base = "CCObject"},
  {"const", "kCCDeviceOrientationPortrait", 0},
  {"const", "kCCDeviceOrientationPortraitUpsideDown", 1},
  {"const", "kCCDeviceOrientationLandscapeLeft", 2},
  {"const", "kCCDeviceOrientationLandscapeRight", 3},
  {"class", "CCDirector", base = "CCObject"},
  {"class", "CCTimer", base = "CCObject"},
  {"class", "CCScheduler", base = "CCObject"},
  {"class", "CCActionManager", base = "CCObject"},
  {"class", "CCAction", base = "CCObject"},
  {"class", "CCFiniteTimeAction", base = "CCAction"},
  {"class", "CCSpeed", base = "CCAction"},
  {"class", "CCFollow", base = "CCAction"},
  {"class", "CCActionInterval", base = "CCFiniteTimeAction"},
  {"class", "CCSequence", base = "CCActionInterval"},
  {"class", "CCRepeat", base = "CCActionInterval"},
  {"class", "CCRepeatForever", base = "CCActionInterval"},
  {"class", "CCSpawn", base = "CCActionInterval"},
  {"class", "CCRotateTo", base = "CCActionInterval"},
  {"class", "CCRotateBy", base = "CCActionInterval"},
  {"class", "CCMoveTo", base = "CCActionInterval"},
  {"class", "CCMoveBy", base = "CCMoveTo"},
  {"class", "CCSkewTo", base = "CCActionInterval"},
  {"class", "CCSkewBy", base = "CCSkewTo"},
  {"class", "CCJumpBy", base = "CCActionInterval"},
  {"class", "CCJumpTo", base = "CCJumpBy"},
  {"class", "ccBezierConfig", collector = true},
  {"class", "CCBezierBy", base = "CCActionInterval"},
  {"class", "CCBezierTo", base = "CCBezierBy"},
  {"class", "CCScaleTo", base = "CCActionInterval"},
  {"class", "CCScaleBy", base = "CCScaleTo"},
  {"class", "CCBlink", base = "CCActionInterval"},
  {"class", "CCFadeIn", base = "CCActionInterval"},
  {"class", "CCFadeOut", base = "CCActionInterval"},
  {"class", "CCFadeTo", base = "CCActionInterval"},
  {"class", "CCTintTo", base = "CCActionInterval"},
  {"class", "CCTintBy", base = "CCActionInterval"},
  {"class", "CCDelayTime", base = "CCActionInterval"},
  {"class", "CCReverseTime", base = "CCActionInterval"},
  {"class", "CCAnimate", base = "CCActionInterval"},
  {"class", "CCActionInstant", base = "CCFiniteTimeAction"},
  {"class", "CCShow", base = "CCActionInstant"},
  {"class", "CCHide", base = "CCActionInstant"},
  {"class", "CCToggleVisibility", base = "CCActionInstant"},
  {"class", "CCFlipX", base = "CCActionInstant"},
  {"class", "CCFlipY", base = "CCActionInstant"},
  {"class", "CCPlace", base = "CCActionInstant"},
  {"class", "CCActionCamera", base = "CCActionInterval"},
  {"class", "CCOrbitCamera", base = "CCActionCamera"},
  {"class", "CCActionEase", base = "CCActionInterval"},
  {"class", "CCEaseRateAction", base = "CCActionEase"},
  {"class", "CCEaseIn", base = "CCEaseRateAction"},
  {"class", "CCEaseOut", base = "CCEaseRateAction"},
  {"class", "CCEaseInOut", base = "CCEaseRateAction"},
  {"class", "CCEaseExponentialIn", base = "CCActionEase"},
  {"class", "CCEaseExponentialOut", base = "CCActionEase"},
  {"class", "CCEaseExponentialInOut", base = "CCActionEase"},
  {"class", "CCEaseSineIn", base = "CCActionEase"},
  {"class", "CCEaseSineOut", base = "CCActionEase"},
  {"class", "CCEaseSineInOut", base = "CCActionEase"},
  {"class", "CCEaseElastic", base = "CCActionEase"},
  {"class", "CCEaseElasticIn", base = "CCEaseElastic"},
  {"class", "CCEaseElasticOut", base = "CCEaseElastic"},
  {"class", "CCEaseElasticInOut", base = "CCEaseElastic"},
  {"class", "CCEaseBounce", base = "CCActionEase"},
  {"class", "CCEaseBounceIn", base = "CCEaseBounce"},
  {"class", "CCEaseBounceOut", base = "CCEaseBounce"},
  {"class", "CCEaseBounceInOut", base = "CCEaseBounce"},
  {"class", "CCEaseBackIn", base = "CCActionEase"},
  {"class", "CCEaseBackOut", base = "CCActionEase"},
  {"class", "CCEaseBackInOut", base = "CCActionEase"},
  {"class", "CCGridAction", base = "CCActionInterval"},
  {"class", "CCGrid3DAction", base = "CCGridAction"},
  {"class", "CCTiledGrid3DAction", base = "CCGridAction"},
  {"class", "CCAccelDeccelAmplitude", base = "CCActionInterval"},
  {"class", "CCAccelAmplitude", base = "CCActionInterval"},
  {"class", "CCDeccelAmplitude", base = "CCActionInterval"},
  {"class", "CCStopGrid", base = "CCActionInstant"},
  {"class", "CCReuseGrid", base = "CCActionInstant"},
  {"class", "CCWaves3D", base = "CCGrid3DAction"},
  {"class", "CCFlipX3D", base = "CCGrid3DAction"},
  {"class", "CCFlipY3D", base = "CCFlipX3D"},
  {"class", "CCLens3D", base = "CCGrid3DAction"},
  {"class", "CCRipple3D", base = "CCGrid3DAction"},
  {"class", "CCShaky3D", base = "CCGrid3DAction"},
  {"class", "CCLiquid", base = "CCGrid3DAction"},
  {"class", "CCWaves", base = "CCGrid3DAction"},
  {"class", "CCTwirl", base = "CCGrid3DAction"},
  {"class", "CCPageTurn3D", base = "CCGrid3DAction"},
  {"class", "CCProgressTo", base = "CCActionInterval"},
  {"class", "CCProgressFromTo", base = "CCActionInterval"},
  {"class", "CCShakyTiles3D", base = "CCTiledGrid3DAction"},
  {"class", "CCShatteredTiles3D", base = "CCTiledGrid3DAction"},
  {"class", "CCShuffleTiles", base = "CCTiledGrid3DAction"},
  {"class", "CCFadeOutTRTiles", base = "CCTiledGrid3DAction"},
  {"class", "CCFadeOutBLTiles", base = "CCFadeOutTRTiles"},
  {"class", "CCFadeOutUpTiles", base = "CCFadeOutTRTiles"},
  {"class", "CCFadeOutDownTiles", base = "CCFadeOutUpTiles"},
  {"class", "CCTurnOffTiles", base = "CCTiledGrid3DAction"},
  {"class", "CCWavesTiles3D", base = "CCTiledGrid3DAction"},
  {"class", "CCJumpTiles3D", base = "CCTiledGrid3DAction"},
  {"class", "CCSplitRows", base = "CCTiledGrid3DAction"},
  {"class", "CCSplitCols", base = "CCTiledGrid3DAction"},
  {"const", "kCCNodeTagInvalid", -1},
  {"const", "kCCNodeOnEnter", 0},
  {"const", "kCCNodeOnExit", 1},
  -- group 3
  {"class", "CCNode", base = "CCObject"},
  {"class", "CCAtlasNode", base = "CCNode"},
  {"const", "CC_HONOR_PARENT_TRANSFORM_TRANSLATE", 1},
  {"const", "CC_HONOR_PARENT_TRANSFORM_ROTATE", 2},
  {"const", "CC_HONOR_PARENT_TRANSFORM_SCALE", 4},
  {"const", "CC_HONOR_PARENT_TRANSFORM_SKEW", 8},
  {"const", "CC_HONOR_PARENT_TRANSFORM_ALL", 15},
  {"class", "CCSprite", base = "CCNode"},
  {"class", "CCSpriteFrame", base = "CCObject"},
  {"class", "CCSpriteFrameCache", base = "CCObject"},
  {"class", "CCSpriteBatchNode", base = "CCNode"},
  {"class", "CCAnimation", base = "CCObject"},
  {"class", "CCAnimationCache", base = "CCObject"},
  {"class", "CCLabelAtlas", base = "CCAtlasNode"},
  {"class", "CCLabelBMFont", base = "CCSpriteBatchNode"},
  {"class", "CCLabelTTF", base = "CCSprite"},
  {"class", "CCLayer", base = "CCNode"},
  {"class", "CCLayerColor", base = "CCLayer"},
  {"class", "CCLayerGradient", base = "CCLayerColor"},
  {"class", "CCLayerMultiplex", base = "CCLayer"},
  {"class", "CCScene", base = "CCNode"},
  {"class", "CCTransitionEaseScene"},
  {"const", "kOrientationLeftOver", 0},
  {"const", "kOrientationRightOver", 1},
  {"const", "kOrientationUpOver", 0},
  {"const", "kOrientationDownOver", 1},
  {"class", "CCTransitionScene", base = "CCScene"},
  {"class", "CCTransitionSceneOriented", base = "CCTransitionScene"},
  {"class", "CCTransitionRotoZoom", base = "CCTransitionScene"},
  {"class", "CCTransitionJumpZoom", base = "CCTransitionScene"},
  {"class", "CCTransitionMoveInL", base = "CCTransitionScene"},
  {"class", "CCTransitionMoveInR", base = "CCTransitionMoveInL"},
  {"class", "CCTransitionMoveInT", base = "CCTransitionMoveInL"},
  {"class", "CCTransitionMoveInB", base = "CCTransitionMoveInL"},
  {"class", "CCTransitionSlideInL", base = "CCTransitionScene"},
  {"class", "CCTransitionSlideInR", base = "CCTransitionSlideInL"},
  {"class", "CCTransitionSlideInB", base = "CCTransitionSlideInL"},
  {"class", "CCTransitionSlideInT", base = "CCTransitionSlideInL"},
  {"class", "CCTransitionShrinkGrow", base = "CCTransitionScene"},
  {"class", "CCTransitionFlipX", base = "CCTransitionSceneOriented"},
  {"class", "CCTransitionFlipY", base = "CCTransitionSceneOriented"},
  {"class", "CCTransitionFlipAngular", base = "CCTransitionSceneOriented"},
  {"class", "CCTransitionZoomFlipX", base = "CCTransitionSceneOriented"},
  {"class", "CCTransitionZoomFlipY", base = "CCTransitionSceneOriented"},
  {"class", "CCTransitionZoomFlipAngular", base = "CCTransitionSceneOriented"},
  {"class", "CCTransitionFade", base = "CCTransitionScene"},
  {"class", "CCTransitionCrossFade", base = "CCTransitionScene"},
  {"class", "CCTransitionTurnOffTiles", base = "CCTransitionScene"},
  {"class", "CCTransitionSplitCols", base = "CCTransitionScene"},
  {"class", "CCTransitionSplitRows", base = "CCTransitionSplitCols"},
  {"class", "CCTransitionFadeTR", base = "CCTransitionScene"},
  {"class", "CCTransitionFadeBL", base = "CCTransitionFadeTR"},
  {"class", "CCTransitionFadeUp", base = "CCTransitionFadeTR"},
  {"class", "CCTransitionFadeDown", base = "CCTransitionFadeTR"},
  {"class", "CCTransitionPageTurn", base = "CCTransitionScene"},
  {"class", "CCTransitionRadialCCW", base = "CCTransitionScene"},
  {"class", "CCTransitionRadialCW", base = "CCTransitionRadialCCW"},
  {"const", "kCCMenuStateWaiting", 0},
  {"const", "kCCMenuStateTrackingTouch", 1},
  {"const", "kCCMenuTouchPriority", -128},
  -- group 4
  {"class", "CCMenu", base = "CCLayer"},
  {"class", "CCMenuItem", base = "CCNode"},
  {"class", "CCMenuItemLabel", base = "CCMenuItem"},
  {"class", "CCMenuItemAtlasFont", base = "CCMenuItemLabel"},
  {"class", "CCMenuItemFont", base = "CCMenuItemLabel"},
  {"class", "CCMenuItemSprite", base = "CCMenuItem"},
  {"class", "CCMenuItemImage", base = "CCMenuItemSprite"},
  {"class", "CCMenuItemToggle", base = "CCMenuItem"},
  {"class", "CCMotionStreak", base = "CCNode"},
  {"const", "kCCProgressTimerTypeRadialCCW", 0},
  {"const", "kCCProgressTimerTypeRadialCW", 1},
  {"const", "kCCProgressTimerTypeHorizontalBarLR", 2},
  {"const", "kCCProgressTimerTypeHorizontalBarRL", 3},
  {"const", "kCCProgressTimerTypeVerticalBarBT", 4},
  {"const", "kCCProgressTimerTypeVerticalBarTB", 5},
  {"class", "CCProgressTimer", base = "CCNode"},
  {"const", "kCCImageFormatJPG", 0},
  {"const", "kCCImageFormatPNG", 1},
  {"const", "kCCImageFormatRawData", 2},
  {"class", "CCRenderTexture", base = "CCNode"},
  {"class", "CCRibbon", base = "CCNode"},
  -- As built: the particle position types stand before CCParticleSystem (its functions
  -- name their type), the eleven presets after CCParticleSystemQuad (their type tests and
  -- caches are those of their bases) and the pixel formats after the presets.
  {"const", "kCCPositionTypeFree", 0},
  {"const", "kCCPositionTypeRelative", 1},
  {"const", "kCCPositionTypeGrouped", 2},
  {"class", "CCParticleSystem", base = "CCNode"},
  {"class", "CCParticleSystemPoint", base = "CCParticleSystem"},
  {"class", "CCParticleSystemQuad", base = "CCParticleSystem"},
  {"class", "CCParticleFire", base = "CCParticleSystemQuad"},
  {"class", "CCParticleFireworks", base = "CCParticleSystemQuad"},
  {"class", "CCParticleSun", base = "CCParticleSystemQuad"},
  {"class", "CCParticleGalaxy", base = "CCParticleSystemQuad"},
  {"class", "CCParticleFlower", base = "CCParticleSystemQuad"},
  {"class", "CCParticleMeteor", base = "CCParticleSystemQuad"},
  {"class", "CCParticleSpiral", base = "CCParticleSystemQuad"},
  {"class", "CCParticleExplosion", base = "CCParticleSystemQuad"},
  {"class", "CCParticleSmoke", base = "CCParticleSystemQuad"},
  {"class", "CCParticleSnow", base = "CCParticleSystemQuad"},
  {"class", "CCParticleRain", base = "CCParticleSystemQuad"},
  {"const", "kCCTexture2DPixelFormat_Automatic", 0},
  {"const", "kCCTexture2DPixelFormat_RGBA8888", 1},
  {"const", "kCCTexture2DPixelFormat_RGB888", 2},
  {"const", "kCCTexture2DPixelFormat_RGB565", 3},
  {"const", "kCCTexture2DPixelFormat_A8", 4},
  {"const", "kCCTexture2DPixelFormat_I8", 5},
  {"const", "kCCTexture2DPixelFormat_AI88", 6},
  {"const", "kCCTexture2DPixelFormat_RGBA4444", 7},
  {"const", "kCCTexture2DPixelFormat_RGB5A1", 8},
  {"const", "kCCTexture2DPixelFormat_PVRTC4", 9},
  {"const", "kCCTexture2DPixelFormat_PVRTC2", 10},
  {"const", "kCCTexture2DPixelFormat_Default", 1},
  {"const", "kTexture2DPixelFormat_Automatic", 0},
  {"const", "kTexture2DPixelFormat_RGBA8888", 1},
  {"const", "kTexture2DPixelFormat_RGB888", 2},
  {"const", "kTexture2DPixelFormat_RGB565", 3},
  {"const", "kTexture2DPixelFormat_A8", 4},
  {"const", "kTexture2DPixelFormat_RGBA4444", 7},
  {"const", "kTexture2DPixelFormat_RGB5A1", 8},
  {"const", "kTexture2DPixelFormat_Default", 1},
  {"class", "ccTexParams", collector = true},
  {"class", "CCTexture2D", base = "CCObject"},
  {"class", "CCTextureAtlas", base = "CCObject"},
  {"class", "CCTextureCache", base = "CCObject"},
  {"const", "kLanguageEnglish", 0},
  {"const", "kLanguageChinese", 1},
  {"const", "kLanguageFrench", 2},
  {"const", "kLanguageItalian", 3},
  {"const", "kLanguageGerman", 4},
  {"const", "kLanguageSpanish", 5},
  {"const", "kLanguageRussian", 6},
  {"class", "CCApplication"},
  {"class", "CCFileUtils"},
  {"class", "CCImage"},
  {"const", "CCTOUCHBEGAN", 0},
  {"const", "CCTOUCHMOVED", 1},
  {"const", "CCTOUCHENDED", 2},
  {"const", "CCTOUCHCANCELLED", 3},
  {"class", "CCTouch", base = "CCObject"},
  {"class", "CCEvent", base = "CCObject"},
  {"global", "ccpNeg"},
  {"global", "ccpAdd"},
  {"global", "ccpSub"},
  {"global", "ccpMult"},
  {"global", "ccpMidpoint"},
  {"global", "ccpDot"},
  {"global", "ccpCross"},
  {"global", "ccpPerp"},
  {"global", "ccpRPerp"},
  {"global", "ccpProject"},
  {"global", "ccpRotate"},
  {"global", "ccpUnrotate"},
  {"global", "ccpLengthSQ"},
  {"global", "ccpLength"},
  {"global", "ccpDistance"},
  {"global", "ccpNormalize"},
  {"global", "ccpForAngle"},
  {"global", "ccpToAngle"},
  {"global", "clampf"},
  {"global", "ccpClamp"},
  {"global", "ccpFromSize"},
  {"global", "ccpLerp"},
  {"global", "ccpFuzzyEqual"},
  {"global", "ccpCompMult"},
  {"global", "ccpAngleSigned"},
  {"global", "ccpAngle"},
  {"global", "ccpRotateByAngle"},
  {"global", "ccpLineIntersect"},
  {"global", "ccpSegmentIntersect"},
  {"global", "ccpIntersectPoint"},
  {"class", "CCParallaxNode", base = "CCNode"},
  {"class", "CCTileMapAtlas", base = "CCAtlasNode"},
  {"class", "CCTMXLayer", base = "CCSpriteBatchNode"},
  {"const", "CCTMXOrientationOrtho", 0},
  {"const", "CCTMXOrientationHex", 1},
  {"const", "CCTMXOrientationIso", 2},
  {"class", "CCTMXTiledMap", base = "CCNode"},
  {"class", "CCTextFieldTTF", base = "CCLabelTTF"},
  {"class", "CCUserDefault"},
  {"class", "CCNotificationCenter", base = "CCObject"},
  {"class", "SimpleAudioEngine"},
  -- group 5
  {"class", "CommunicationManager"},
  {"class", "CmdLinePars"},
  {"class", "LoadInfoLib"},
  {"class", "VLAcceleration", base = "crane2d::CCObject", collector = true},
  {"class", "VLAccelerometer"},
  {"class", "VLFileUtils"},
  {"const", "VL_LOG_DEBUG", 1},
  {"const", "VL_LOG_INFO", 2},
  {"const", "VL_LOG_WARNING", 3},
  {"const", "VL_LOG_ERROR", 4},
  {"class", "VLLogger", collector = true},
  {"class", "VLMSUtils"},
  {"class", "VLResFileNameStr", base = "CCObject", collector = true},
  {"class", "VLMovieClipInfoLib", collector = true},
  {"class", "VLNotificationManager"},
  {"class", "VLRandomUtils"},
  {"class", "VLScheduler", base = "CCObject", collector = true},
  {"const", "archive_autoDetectType", -1},
  {"const", "archive_textType", 1},
  {"const", "archive_binaryType", 2},
  {"const", "archive_xmlType", 3},
  {"class", "SocketMessage", base = "crane2d::CCObject", collector = true},
  {"class", "VLSocketClient", base = "SioClient"},
  {"const", "VLTextAlignmentLeftTop", 0},
  {"const", "CTextAlignmentCenterMid", 1},
  {"const", "VLTextAlignmentRight", 2},
  {"const", "VLAlignCenter", 33},
  {"const", "VLAlignTop", 13},
  {"const", "VLAlignTopRight", 12},
  {"const", "VLAlignRight", 32},
  {"const", "VLAlignBottomRight", 22},
  {"const", "VLAlignBottom", 23},
  {"const", "VLAlignBottomLeft", 21},
  {"const", "VLAlignLeft", 31},
  {"const", "VLAlignTopLeft", 11},
  {"class", "VLTexturePixelFormatRule", collector = true},
  {"class", "PlatformTool"},
  {"class", "PostCommunicationTask", base = "CommunicationTask", collector = true},
  {"class", "InitStaticInt"},
  {"class", "VLFileLogger", base = "VLLogger", collector = true},
  {"const", "APP_DEV_MODE", 1},
  {"const", "APP_TEST_MODE", 2},
  {"const", "APP_RELEASE_MODE", 3},
  {"const", "APP_NETWORK_NO", 1},
  {"const", "APP_NETWORK_WIFI", 2},
  {"const", "APP_NETWORK_3G", 3},
  -- group 6
  {"class", "AppInformation"},
  {"global", "createBlendFunc"},
  {"global", "createBezierConfig"},
  -- group 7
  {"class", "VLEvent", base = "CCObject"},
  {"class", "VLEventInt", base = "VLEvent", collector = true},
  {"class", "VLEventString", base = "VLEvent", collector = true},
  {"class", "VLEventVLCObject", base = "VLEvent", collector = true},
  {"class", "IVLEventDispatcher", base = "CCObject"},
  {"class", "VLBaseEventDispatcher", base = "IVLEventDispatcher", collector = true},
  {"class", "VLCalLuaFunc", base = "CCActionInstant"},
  {"class", "VLLuaIntervalAction", base = "CCActionInterval"},
  {"class", "VLAlphaTo", base = "CCActionInterval"},
  {"class", "VLColorTo", base = "CCActionInterval"},
  {"class", "VLBaseNumberTextNode", base = "CCLabelBMFont"},
  {"class", "VLNumberTextNode", base = "VLBaseNumberTextNode"},
  {"class", "VLStackView", base = "CCObject", collector = true},
  {"class", "VLTextNode", base = "CCLabelTTF"},
  {"class", "VLObjectEventDispathcerCenter", base = "CCObject"},
  {"class", "VLBaseNode", base = "CCNode", collector = true},
  {"class", "VLInputTextNode", base = "CCTextFieldTTF"},
  {"class", "VLTextureInfoLib", collector = true},
  {"class", "VLTouchEvent", base = "VLEvent", collector = true},
  {"class", "VLTouchDelegate", base = "CCLayer"},
  {"class", "VLLayoutBase", base = "VLBaseNode"},
  {"class", "VLLayoutWithDelayInit", base = "VLLayoutBase"},
  {"class", "VLSimpleSprite", base = "VLBaseNode", collector = true},
  {"class", "VLMovieClip", base = "VLSimpleSprite", collector = true},
  {"class", "VLScroller", base = "VLBaseNode", collector = true},
  {"class", "VLScrollerWithDelayInit", base = "VLLayoutWithDelayInit"},
  {"class", "VLHorSingleRowScroller", base = "VLScrollerWithDelayInit"},
  {"class", "VLVerSingleColScroller", base = "VLScrollerWithDelayInit"},
  {"class", "VLHorPageScroller", base = "VLScrollerWithDelayInit"},
  {"class", "VLVerPageScroller", base = "VLScrollerWithDelayInit"},
  {"class", "VLBaseButton", base = "VLMovieClip", collector = true},
  {"class", "VLMovieClipFactory"},
  {"class", "VLTabControl", base = "CCObject", collector = true},
  {"class", "VLViewNavController", base = "CCObject", collector = true},
  {"global", "requireFile"},
  {"global", "decryptFile"},
  {"global", "getCFUUID"},
  -- group 8
  {"class", "VLAlertView"},
  {"class", "VLAppRate", base = "CCObject"},
  {"class", "VLMBProgressHUD", base = "CCObject"},
  {"class", "VLInputBox", base = "CCObject", collector = true},
  {"class", "VLToNSDictionary", base = "CCObject"},
  {"class", "VLWBEngine", base = "CCObject"},
  {"class", "VLMPAgent"},
}

-- Listed classes that other work binds; a name leaves this list when its
-- class is bound, and the census then requires it.
local pending = {}
for name in ([[
]]):gmatch("%S+") do pending[name] = true end

-- The functions (and fields) of the classes bound with the application
-- services, the textures and the application information, by Lua name.
local members = {
  CommunicationManager = "getFreeWorkerID instance addTask addJsonTask addJsonTaskWithTimeout addFileTask " ..
    "getFinishedTaskID getFinishedTaskStatus getTaskCURLErrorMessage getJsonTaskResponse removeFinishedTask uploadFile",
  PostCommunicationTask = "new new_local addField",
  CmdLinePars = "getCmdLineParAt getCmdLineParCount",
  VLFileUtils = "getActualFullPathFromRelativePath createDirectoryIfNotExits fileExists removeDirectory copyFile",
  VLMSUtils = "getMillisecond",
  VLRandomUtils = "getRandom sedRand",
  VLNotificationManager = "instance addNotification getNotifications",
  VLLogger = "delete setLevel emit debug info warning error",
  VLFileLogger = "new new_local delete setFastFlush setFileName getFileName emit",
  SocketMessage = "new new_local",
  VLSocketClient = "getInstance init connect connectByThread runWithOutThread close sendData isClosed isError " ..
    "isConnected isConnecting getFirstMessageInLua addLuaCallback",
  PlatformTool = "md5file md5filecoded md5sum aes_encrypt_base64_encode base64_decode_aes_decrypt base64_encode " ..
    "base64_decode base64_encode2 base64_decode2 doAction",
  ccTexParams = "new new_local",
  CCTexture2D = "getPixelFormat getPixelsWide getPixelsHigh getName getContentSizeInPixels getContentSize getMaxS " ..
    "setMaxS getMaxT setMaxT getHasPremultipliedAlpha setTexParameters setAntiAliasTexParameters " ..
    "setAliasTexParameters generateMipmap bitsPerPixelForFormat setDefaultAlphaPixelFormat defaultAlphaPixelFormat " ..
    "PVRImagesHavePremultipliedAlpha",
  CCTextureAtlas = "getTotalQuads getCapacity getTexture setTexture textureAtlasWithFile textureAtlasWithTexture " ..
    "insertQuadFromIndex removeQuadAtIndex removeAllQuads resizeCapacity drawNumberOfQuads drawQuads",
  CCTextureCache = "sharedTextureCache purgeSharedTextureCache addImage addUIImage textureForKey removeAllTextures " ..
    "removeUnusedTextures removeTexture removeTextureForKey dumpCachedTextureInfo addPVRImage",
  CCApplication = "getCurrentLanguage",
  CCFileUtils = "removeSuffixFromFile fullPathFromRelativePath fullPathFromRelativeFile getWriteablePath " ..
    "setiPhoneRetinaDisplaySuffix setiPadRetinaDisplaySuffix iPadFileExistsAtPath iPadRetinaDisplayFileExistsAtPath",
  CCImage = "getDataLen hasAlpha isPremultipliedAlpha saveToFile getWidth getHeight getBitsPerComponent",
  AppInformation = "setNetworkType getRealFileNameInDevMode setCurrentMode getBundleVersion getAppSetting " ..
    "setAppSetting getPersistentSetting setPersistentSetting openURL getFileLogger init init_platform getInstance " ..
    "getRealFileName setEnableLogFastFlush setOriginScreenWidthAndHeight fileDebugLog getValue setValue " ..
    "setScreen1Param setScreen2Param setScreenColorParam getSignature",
}
local fields = {
  ccTexParams = "minFilter magFilter wrapS wrapT",
  VLLogger = "m_level",
  VLFileLogger = "m_file_handler m_log_filename m_enable_fast_flush",
  SocketMessage = "str type hasValue",
  AppInformation = "mode app_platform app_channel_id app_channel_name app_build_id app_game_id os_platform " ..
    "scriptPath readonlyPath writeablePath currentVersion reslibFilename settingFilename error_submit_url " ..
    "android_dev_res_path_prefix setting_not_exists use_hd_resource is_win32 enable_task_queue_clean enable_gc " ..
    "enable_custom_lua_loader networkType enable_lua_error_alert enable_log_fast_flush is_distribution " ..
    "vl_zip_support vl_enc_support epush catch_lua_error_in_c disable_rate texture_step_reload " ..
    "is_first_run_after_install is_first_run_after_upgrade search_file_from_reslib isFlushMPWhenExit " ..
    "isFlushFlurryWhenExit isUseSysWaiting originScreenWidth originScreenHeight originScaleX originScaleY " ..
    "strGL_VENDOR strGL_RENDERER strGL_VERSION strGL_EXTENSIONS",
}

local registryTable = debug.getregistry()
local problems = {}
local function problem(text) problems[#problems + 1] = text end

for _, entry in ipairs(registry) do
  local kind, name = entry[1], entry[2]
  local value = rawget(_G, name)
  if kind == "class" then
    if type(value) ~= "table" then
      if not pending[name] then problem("class " .. name .. " is not bound") end
    else
      if pending[name] then problem("class " .. name .. " is bound: take it off the pending list") end
      -- A class's metatable is its base's (a bare type's or the common one).
      local base = registryTable[entry.base or "tolua_commonclass"]
      if getmetatable(value) ~= base then problem("class " .. name .. ": base is not " .. (entry.base or "none")) end
      if (rawget(value, ".collector") ~= nil) ~= (entry.collector == true) then
        problem("class " .. name .. ": collector " .. tostring(rawget(value, ".collector") ~= nil))
      end
    end
  elseif kind == "const" then
    if value ~= entry[3] then problem("constant " .. name .. " is " .. tostring(value)) end
  elseif type(value) ~= "function" then
    problem("global " .. name .. " is " .. type(value))
  end
end

local function lookup(class, name)
  local ok, found = pcall(function() return class[name] end)
  return ok and found
end
for class, names in pairs(members) do
  for name in names:gmatch("%S+") do
    if type(rawget(_G[class], name)) ~= "function" then problem(class .. ":" .. name .. " is not bound") end
  end
end
for class, names in pairs(fields) do
  local get = rawget(_G[class], ".get")
  for name in names:gmatch("%S+") do
    if not (get and get[name]) then problem(class .. "." .. name .. " is not a field") end
  end
end

-- Types without class have no table; bases that are such types give nothing.
for _, bare in ipairs({"SioClient", "CommunicationTask", "FILE", "Tile", "IVLEventMap", "VLStringIntDict"}) do
  if rawget(_G, bare) ~= nil then problem(bare .. " has a global") end
end
local message = SocketMessage:new_local()
if message.retain ~= nil or message.release ~= nil then problem("SocketMessage reaches CCObject's functions") end
if VLScheduler:sharedVLScheduler().retain == nil then problem("VLScheduler lacks retain") end
local fire = CCParticleFire:node()
if not (lookup(fire, "addChild") and lookup(fire, "resetSystem")) then
  problem("CCParticleFire lacks the functions of its bases")
end
local interval = tolua.cast(CCDelayTime:actionWithDuration(1), "CCActionInterval")
if interval:getDuration() ~= 1 then problem("CCActionInterval lacks its bases' functions") end
for key, value in pairs(CCActionInterval) do
  if type(key) == "string" and type(value) == "function" and not key:find("^[_.]") then
    problem("CCActionInterval has a function of its own: " .. key)
  end
end

assert(#problems == 0, table.concat(problems, "\n"))
return true
