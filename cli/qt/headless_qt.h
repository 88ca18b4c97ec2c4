#pragma once
// The Qt application object the headless runner needs for printing (fonts, PDF painting).
// Without a display it runs on Qt's offscreen platform. Part of the program's Qt module.

#include <memory>

#include <QGuiApplication>

namespace cli {

std::unique_ptr<QGuiApplication> startHeadlessQt(const char* programName);

}  // namespace cli
