#include "platform/web/WebShareSheet.h"

#include <emscripten/emscripten.h>

#include "engine/Log.h"

namespace blendrix {

namespace {
// The file is read out of the page's file system at once; the share or the download
// then goes on without the game.
// clang-format off
EM_JS(int, ShareOrDownload, (const char* path, const char* name), {
    let bytes;
    try {
        bytes = FS.readFile(UTF8ToString(path));
    } catch (e) {
        return 0;
    }
    const file = new File([bytes], UTF8ToString(name), {type: "image/png"});
    if (navigator.canShare && navigator.canShare({files: [file]})) {
        navigator.share({files: [file], title: "Blendrix"}).catch(() => {});
        return 1;
    }
    const url = URL.createObjectURL(file);
    const link = document.createElement("a");
    link.href = url;
    link.download = file.name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    return 1;
});
// clang-format on
}  // namespace

bool WebShareSheet::Show(const ShareRequest& request) {
    engine::Log::Info("Share to " + request.targetApp + ": " +
                      (request.filePath.empty() ? std::string("(no picture)") : request.filePath));
    if (request.filePath.empty())
        return false;
    if (ShareOrDownload(request.filePath.c_str(), "blendrix.png") == 0) {
        engine::Log::Warning("The share picture could not be read: " + request.filePath);
        return false;
    }
    return true;
}

}  // namespace blendrix
