#ifndef HOSTKIT_UI_PICTUREGRID_H
#define HOSTKIT_UI_PICTUREGRID_H

#include <cairo.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hostkit/media/PictureLibrary.h"
#include "hostkit/ui/containers/ScrollView.h"
#include "hostkit/ui/views/Controls.h"

namespace hostkit {

// One picture of the grid: its thumbnail filling a square (cut to it), its
// name under it; a tap on either chooses it.
class PictureCell : public View {
 public:
  PictureCell(const PictureEntry& picture, std::function<void()> chosen);
  ~PictureCell() override;
  std::string className() const override { return "PictureCell"; }
  std::string displayedText() const override { return name_->text(); }
  void drawContent(Canvas& canvas) const override;
  void tapped() override;
  // Where the thumbnail stands in the cell.
  Rect thumbnailRect() const;

 protected:
  void layoutSubviews() override;

 private:
  cairo_surface_t* thumbnail_ = nullptr;
  std::shared_ptr<Label> name_;
  std::function<void()> chosen_;
};

// The picture chooser's page: the pictures as a grid of thumbnails with their
// names, as many columns as fit, scrolling when there are more rows than
// show; with none, a line saying so and where they were looked for. A tap on
// a picture hands its file to `chosen`.
class PictureGridView : public ScrollView {
 public:
  static constexpr double kCellWidth = 80;
  static constexpr double kNameHeight = 18;

  PictureGridView(const std::vector<PictureEntry>& pictures, const std::string& folder,
                  std::function<void(const std::string& path)> chosen);
  std::string className() const override { return "PictureGridView"; }
  const std::vector<std::shared_ptr<PictureCell>>& cells() const { return cells_; }

 protected:
  void layoutSubviews() override;

 private:
  std::vector<std::shared_ptr<PictureCell>> cells_;
  std::shared_ptr<Label> empty_;
};

}  // namespace hostkit

#endif
