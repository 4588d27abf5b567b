#include "run/volume_table.h"

#include <initializer_list>
#include <string>

#include "base/atomic_file.h"
#include "run/csv_writer.h"

namespace perfil {

std::string VolumeTableCsv(std::span<const VolumeRow> rows, TableStyle style) {
  CsvWriter csv(style);
  for (const char* name :
       {"estaca", "estaqueamento", "area_corte", "area_aterro", "volume_corte", "volume_aterro",
        "corte_acumulado", "aterro_acumulado", "ordenada_massa"}) {
    csv.Plain(name);
  }
  csv.EndRow();
  for (const VolumeRow& r : rows) {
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
  return "\xEF\xBB\xBF" + csv.Take();
}

void WriteVolumeTable(std::span<const VolumeRow> rows, const std::filesystem::path& path,
                      TableStyle style) {
  WriteFileAtomically(path, VolumeTableCsv(rows, style), "the volume table");
}

}  // namespace perfil
