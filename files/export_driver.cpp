/*
 * Chooses the export route from the source's header: an unclipped sundial file goes to ClipExport
 * with a single output name filled in, a clipped file to PlotExport.
 */
#include "files/export_driver.h"

#include "files/clipped_files.h"
#include "files/export_header.h"
#include "files/plot_writer.h"

namespace umbrix {

bool ExportDriver(const std::string& source, const std::string& target, const DrawingView& view) {
    const ExportHeader header = ReadExportHeader(source);
    if (!header.ClippedFlag) {
        ClipExport(source, ClippedFileNames{{}, target, {}, {}, {}}, view);
        return false;
    }
    PlotExport(source, target, view);
    return true;
}

}  // namespace umbrix
