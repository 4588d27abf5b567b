/*
 * Reads one surface's points and faces into the working data's triangles. ReadSurfaceFaces builds
 * a SurfaceReader and streams the Pnts body once, storing each point in metres under its id. It
 * then streams each Faces body in turn, resolving each face's three ids against those points and
 * writing the corner coordinates as the triangle after the ones already held. Each stored face
 * also leaves a key of its sorted point indexes and its running number. Once every face is read,
 * CheckRepeats sorts these keys to find a repeated face, and only then reads the bodies again to
 * find that face's line.
 */
#include "data/readers/landxml_surface_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/readers/landxml_point_ids.h"
#include "data/readers/landxml_xml.h"
#include "data/text/number_text.h"

namespace perfil {
namespace {

using LD = long double;

struct SurfacePoint {
  double x, y, z;
};

class SurfaceReader {
 public:
  SurfaceReader(const LandXmlDocument& r, LD toMetres, WorkingData& w) : r_(r), toMetres_(toMetres), w_(w) {}

  void Points(const XmlNode& pnts) {
    const XmlBody& body = r_.BodyOf(&pnts);
    ForEachBodyElement(r_.path(), body, [&](const XmlNode& p, long line) {
      if (p.type() != rapidxml::node_element) return;
      if (LocalName(p) != "P") r_.FailAt("Pnts holds a " + std::string(LocalName(p)) + " element", line);
      const auto id = Attribute(p, "id");
      if (!id) r_.FailAt("a P without id", line);
      std::array<std::string_view, 3> t;
      const std::size_t n = Tokens(Text(p), t);
      if (n == 2) {
        r_.FailAt("point " + std::string(*id) + " is 2-D: it has no elevation", line,
                  Fault::XmlFlatPoint, *id);
      }
      if (n != 3) {
        r_.FailAt("point " + std::string(*id) + ": expected northing, easting and elevation", line);
      }
      SurfacePoint s{};
      // The text of a P gives northing first, so the tokens fill y, x, z in that order: "5000 300
      // 12" gives y = 5000, x = 300, z = 12.
      double* const fields[3] = {&s.y, &s.x, &s.z};
      // A factor of exactly 1 keeps the parsed double as it is; any other factor multiplies in
      // long double before narrowing.
      for (int k = 0; k < 3; ++k) {
        const auto v = ParseDecimalDouble(t[static_cast<std::size_t>(k)]);
        if (!v) {
          r_.FailAt("point " + std::string(*id) + ": expected a number, found '" +
                        std::string(t[static_cast<std::size_t>(k)]) + "'",
                    line);
        }
        *fields[k] = toMetres_ == 1 ? *v : static_cast<double>(*v * toMetres_);
      }
      // Indexes are kept as uint32 and kNone is what Find returns for an unknown id, so the point
      // count must stay below it for the cast and the lookup to hold.
      if (points_.size() >= PointIds::kNone) r_.FailAt("too many points", line);
      // Add refuses an id it already holds, so a second P with the same id fails here rather than
      // replacing the first.
      if (!index_.Add(*id, static_cast<std::uint32_t>(points_.size()))) {
        r_.FailAt("point id " + std::string(*id) + " appears twice", line);
      }
      points_.push_back(s);
    });
  }

  void Faces(const XmlNode& faces) {
    const XmlBody& body = r_.BodyOf(&faces);
    // Room for as many faces as the body can hold, reserved at once (pages
    // are taken as they are written): growing would hold the triangles twice.
    const std::uint64_t most = (body.end - body.begin) / 12 + static_cast<std::uint64_t>(w_.TriangleCount) + 1;
    // Reserves one slot per 12 body bytes, plus the triangles already held, plus slot 0, which
    // stays unused because triangles start at index 1. The cap is capacity + 1. For example, a
    // 1,200,000-byte body read with no triangles held asks for 100,001 slots.
    w_.Triangles.reserve(static_cast<std::size_t>(
        std::min<std::uint64_t>(most, static_cast<std::uint64_t>(w_.capacity.triangles) + 1)));
    ForEachBodyElement(r_.path(), body, [&](const XmlNode& f, long line) {
      if (f.type() != rapidxml::node_element) return;
      if (LocalName(f) != "F") r_.FailAt("Faces holds a " + std::string(LocalName(f)) + " element", line);
      // Every F is counted, hidden ones included, because CheckRepeats finds a face's line by
      // counting every element again.
      ++faceNumber_;
      // Blanks are trimmed, so i=" 1 " also marks a hole; any other value, such as "0", keeps the
      // face.
      if (const auto i = Attribute(f, "i"); i && TrimBlanks(*i) == "1") {
        ++invisible_;
        return;
      }
      std::array<std::string_view, 3> t;
      if (Tokens(Text(f), t) != 3) r_.FailAt("a face must name three points", line);
      std::array<std::uint32_t, 3> at{};
      for (std::size_t k = 0; k < 3; ++k) {
        at[k] = index_.Find(t[k]);
        if (at[k] == PointIds::kNone) {
          r_.FailAt("the face names point " + std::string(t[k]) + ", which Pnts does not hold", line,
                    Fault::XmlMissingPoint, t[k]);
        }
      }
      const SurfacePoint& a = points_[at[0]];
      const SurfacePoint& b = points_[at[1]];
      const SurfacePoint& c = points_[at[2]];
      // Twice the signed area in plan, ignoring z. Corners (0,0), (1,1), (2,2) give 1·2 − 2·1 = 0
      // and are refused even if their elevations differ.
      const double area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
      if (at[0] == at[1] || at[1] == at[2] || at[0] == at[2] || area == 0) {
        r_.FailAt("degenerate face " + std::string(t[0]) + " " + std::string(t[1]) + " " +
                      std::string(t[2]) + ": its corners are not a triangle",
                  line, Fault::XmlBadFace);
      }
      if (w_.TriangleCount >= w_.capacity.triangles) {
        r_.FailAt("more than " + std::to_string(w_.capacity.triangles) + " triangles", line);
      }
      // Sorting makes the key independent of corner order, so "1 2 3" and "3 1 2" match. a, b and
      // c were bound before the sort, so the stored triangle keeps the file's order.
      std::sort(at.begin(), at.end());
      keys_.push_back({at[0], at[1], at[2], faceNumber_});
      const TriangleRec tri{a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z};
      // Slots up to Triangles.size() may already exist from an earlier read and are overwritten;
      // past them the triangle is appended.
      const auto slot = static_cast<std::size_t>(w_.TriangleCount) + 1;
      if (slot < w_.Triangles.size()) {
        w_.Triangles[slot] = tri;
      } else {
        w_.Triangles.push_back(tri);
      }
      ++w_.TriangleCount;
    });
  }

  /// A face given twice (the same three points, in any order) is an error.
  void CheckRepeats(const std::vector<const XmlNode*>& faces) {
    // Sorting by the three indexes, then the face number, puts identical faces next to each other;
    // the first such pair fails.
    std::sort(keys_.begin(), keys_.end());
    for (std::size_t k = 1; k < keys_.size(); ++k) {
      const Key& a = keys_[k - 1];
      const Key& b = keys_[k];
      if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) continue;
      const std::uint32_t later = std::max(a[3], b[3]);
      const std::uint32_t earlier = std::min(a[3], b[3]);
      // Only now is the line of the face worth finding.
      long line = 0;
      // The bodies are read again in order, counting elements until the later face's number.
      // Throwing that number stops ForEachBodyElement mid-body, and the catch leaves the loop. If
      // the face is never reached, line stays 0.
      std::uint32_t seen = 0;
      for (const XmlNode* node : faces) {
        try {
          ForEachBodyElement(r_.path(), r_.BodyOf(node),
                             [&](const XmlNode& f, long at) {
                               if (f.type() == rapidxml::node_element && ++seen == later) {
                                 line = at;
                                 throw later;
                               }
                             });
        } catch (std::uint32_t) {
          break;
        }
      }
      r_.FailAt("face " + std::to_string(later) + " repeats face " + std::to_string(earlier) +
                    " (the same three points)",
                line, Fault::XmlBadFace);
    }
    // Frees the keys' memory once no repeat is found.
    keys_.clear();
    keys_.shrink_to_fit();
  }

  long invisible() const { return invisible_; }

 private:
  using Key = std::array<std::uint32_t, 4>;  // three point indexes, sorted; the face's number
  const LandXmlDocument& r_;
  LD toMetres_;
  WorkingData& w_;
  std::vector<SurfacePoint> points_;
  PointIds index_;
  std::vector<Key> keys_;
  std::uint32_t faceNumber_ = 0;
  long invisible_ = 0;
};

}  // namespace

SurfaceReadCounts ReadSurfaceFaces(const LandXmlDocument& doc, const XmlNode& pnts,
                                   const std::vector<const XmlNode*>& faces, long double toMetres,
                                   WorkingData& w) {
  // Points must come before Faces, since faces resolve ids against the points already stored;
  // CheckRepeats needs the keys of every Faces body.
  SurfaceReader s(doc, toMetres, w);
  s.Points(pnts);
  for (const XmlNode* f : faces) s.Faces(*f);
  s.CheckRepeats(faces);
  return {s.invisible()};
}

}  // namespace perfil
