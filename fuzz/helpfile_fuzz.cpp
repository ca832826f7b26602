// libFuzzer target: any bytes as a help file. The reader must refuse or accept them without a
// fault, and the topics it accepts must lay out, draw and follow their references in the viewer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tv/helpfile.h"
#include "tv/helpviewer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    THelpFile help;
    if (!help.Load(std::string(reinterpret_cast<const char*>(data), size))) return 0;
    // The last byte chooses the viewer's width, so that wrapping is tried at many widths.
    int width = size > 0 ? 1 + data[size - 1] % 60 : 46;
    // A few topics and references each keep one run short; the corpus covers the rest.
    std::vector<uint16_t> contexts = help.Contexts();
    if (contexts.size() > 8) contexts.resize(8);
    for (uint16_t context : contexts) {
        THelpViewer viewer(TRect(0, 0, width, 16), nullptr, help, context);
        viewer.Draw();
        for (int i = 0; i < viewer.LineCount(); ++i) static_cast<void>(viewer.LineText(i));
        // A copy: every jump replaces the topic shown.
        std::vector<THelpCrossRef> refs = viewer.Topic().CrossRefs;
        if (refs.size() > 4) refs.resize(4);
        for (const THelpCrossRef& r : refs) {
            viewer.SwitchToTopic(r.Target);
            viewer.Draw();
        }
        viewer.PreviousTopic();
    }
    return 0;
}
