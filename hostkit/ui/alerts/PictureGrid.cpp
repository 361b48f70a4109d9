/*
 * Builds the photo chooser's grid from a list of picture entries. Each entry becomes a cell that
 * owns a cairo surface of its thumbnail and a callback bound to its file path, so a tap goes from
 * the cell straight to the grid's caller. Layout fits the columns to the width, sizes the cells
 * and sets the scrollable height; each cell then derives its own square and name position from its
 * frame.
 */
#include "hostkit/ui/alerts/PictureGrid.h"

#include <algorithm>
#include <cmath>

#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/ImageCache.h"

namespace hostkit {
namespace {

constexpr double kMargin = 4;
constexpr Color kNameGrey{0.2, 0.2, 0.2, 1};
constexpr Color kHintGrey{0.5, 0.5, 0.5, 1};

}  // namespace

PictureCell::PictureCell(const PictureEntry& picture, std::function<void()> chosen)
    : thumbnail_(surfaceFromImage(picture.thumbnail)), name_(std::make_shared<Label>()), chosen_(std::move(chosen)) {
  name_->setText(picture.name);
  name_->setFont(Font::system(11));
  name_->setTextColor(kNameGrey);
  name_->setAlignment(TextAlignment::Center);
  name_->setLineBreakMode(LineBreak::TruncateMiddle);
  addSubview(name_);
}

// The cell holds the surface by raw pointer and releases it here; cairo accepts null.
PictureCell::~PictureCell() { cairo_surface_destroy(thumbnail_); }

Rect PictureCell::thumbnailRect() const {
  // The square must fit both ways: a cell 80 by 100 allows 72 across and 74 down, so the side is
  // 72. A cell too small for its margins gets 0, not a negative side.
  const double side =
      std::max(0.0, std::min(frame().width - 2 * kMargin, frame().height - PictureGridView::kNameHeight - 2 * kMargin));
  return Rect{(frame().width - side) / 2, kMargin, side, side};
}

void PictureCell::layoutSubviews() {
  const Rect square = thumbnailRect();
  name_->setFrame(
      Rect{2, square.y + square.height + 2, std::max(0.0, frame().width - 4), PictureGridView::kNameHeight});
}

void PictureCell::tapped() {
  // The copy keeps the callback alive while it runs, even if it drops this cell.
  if (auto chosen = chosen_) chosen();
}

void PictureCell::drawContent(Canvas& canvas) const {
  if (!thumbnail_) return;
  const Rect square = thumbnailRect();
  const int width = cairo_image_surface_get_width(thumbnail_);
  const int height = cairo_image_surface_get_height(thumbnail_);
  if (width <= 0 || height <= 0 || square.width <= 0) return;
  // Filling the square, the longer side cut, as a photo grid shows pictures.
  const double scale = std::max(square.width / width, square.height / height);
  cairo_t* cr = canvas.cairo();
  cairo_save(cr);
  // Clipped before the transform, while coordinates are still the cell's own.
  cairo_rectangle(cr, square.x, square.y, square.width, square.height);
  cairo_clip(cr);
  // Centres the scaled picture: 200 by 100 in a square of 72 scales by 0.72 to 144 by 72, starting
  // 36 left of the square, so 36 is cut from each side.
  cairo_translate(cr, square.x + (square.width - width * scale) / 2, square.y + (square.height - height * scale) / 2);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, thumbnail_, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

PictureGridView::PictureGridView(const std::vector<PictureEntry>& pictures, const std::string& folder,
                                 std::function<void(const std::string& path)> chosen) {
  setBackgroundColor(Color{1, 1, 1, 1});
  for (const PictureEntry& picture : pictures) {
    // The path is copied into the callback, which outlives this loop and may outlive the caller's
    // list.
    auto cell = std::make_shared<PictureCell>(picture, [chosen, path = picture.path] { chosen(path); });
    cells_.push_back(cell);
    addSubview(cell);
  }
  if (pictures.empty()) {
    empty_ = std::make_shared<Label>();
    empty_->setText("没有可选的图片\n" + folder);
    empty_->setNumberOfLines(0);
    empty_->setAlignment(TextAlignment::Center);
    empty_->setFont(Font::system(14));
    empty_->setTextColor(kHintGrey);
    addSubview(empty_);
  }
}

void PictureGridView::layoutSubviews() {
  const double width = frame().width;
  // At least one column, so the divisions below hold for a narrow or zero width; 250 gives three
  // columns of about 83.3, leaving no gap at the right.
  const int columns = std::max(1, static_cast<int>(width / kCellWidth));
  const double cellWidth = width / columns;
  const double cellHeight = cellWidth - 2 * kMargin + kNameHeight + 2 * kMargin + 2;
  for (size_t i = 0; i < cells_.size(); ++i) {
    const auto column = static_cast<double>(i % columns);
    const auto row = static_cast<double>(i / columns);
    cells_[i]->setFrame(Rect{column * cellWidth, row * cellHeight, cellWidth, cellHeight});
  }
  // A part-filled last row counts whole: nine pictures in four columns need three rows.
  const double rows = std::ceil(static_cast<double>(cells_.size()) / columns);
  setContentSize(Size{width, rows * cellHeight});
  if (empty_) empty_->setFrame(Rect{10, 0, std::max(0.0, width - 20), frame().height});
}

}  // namespace hostkit
