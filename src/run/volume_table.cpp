/*
 * Turns earthwork volume rows into CSV text and saves it. VolumeTableCsv builds the whole text in
 * memory, with a header row and then one row per station, and WriteVolumeTable hands that text to
 * the atomic file writer.
 */
#include "run/volume_table.h"

#include <string_view>
#include <string>

#include "base/atomic_file.h"
#include "run/csv_writer.h"

namespace perfil {

std::string VolumeTableCsv(std::span<const VolumeRow> rows, TableStyle style) {
  CsvWriter csv(style);
  for (const std::string_view name : style.header.volumes) csv.Plain(name);
  csv.EndRow();
  for (const VolumeRow& r : rows) {
    // The order of these fields must match the names in style.header.volumes.
    csv.Text(r.label);
    csv.Number(r.chainage);
    csv.Number(r.cutArea);
    csv.Number(r.fillArea);
    csv.Number(r.cutVolume);
    csv.Number(r.fillVolume);
    csv.Number(r.runningCut);
    csv.Number(r.runningFill);
    csv.Number(r.massOrdinate);
    csv.EndRow();
  }
  // These three bytes are the UTF-8 byte-order mark, placed ahead of the header row.
  return "\xEF\xBB\xBF" + csv.Take();
}

void WriteVolumeTable(std::span<const VolumeRow> rows, const std::filesystem::path& path,
                      TableStyle style) {
  WriteFileAtomically(path, VolumeTableCsv(rows, style), "the volume table");
}

}  // namespace perfil
