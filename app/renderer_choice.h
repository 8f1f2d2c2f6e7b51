#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/window.h"

namespace tamsolo {

/// What a probe found: the GL renderer's name, empty when GL did not start; nullopt when no probe ran.
using GlProbe = std::function<std::optional<std::string>()>;

/// Which renderer the window is made for. "gl" and "software" are taken as asked; "auto" uses what an
/// earlier start on this machine found out (kept in the data folder) while the video driver and the GL
/// drivers installed are the same, and otherwise asks `probe` (by default a short process of its own, so
/// that GL is never loaded into the app only to be rejected) and keeps the answer. Probe (GL tried in the
/// window itself) only when no probe could run.
Window::Options::Drawing ChooseDrawing(const std::string& flag, const std::filesystem::path& dataFolder,
                                       const GlProbe& probe = {});

/// Keeps what a probing start found (software or GL) for the next "auto" start.
void RememberDrawing(const std::filesystem::path& dataFolder, bool software);

/// Runs `command` (by default this program with --probe-gl) and reads the GL renderer name it prints;
/// a probe that has not finished after `timeoutSeconds` is killed and counts as no GL.
std::optional<std::string> ProbeGlInChild(std::vector<std::string> command = {}, double timeoutSeconds = 10);

/// The probe process's side (--probe-gl): opens a hidden GL window and prints its renderer's name.
int RunGlProbe();

}  // namespace tamsolo
