// The engine headers most of the game's and the tests' files include, precompiled once per
// target (CMakeLists.txt). Being a file of its own, an edit here is newer than the built
// header and rebuilds it; CMake stamps the generated header with this file's time.
#pragma once

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
