// The drawn view kit. (1) Redrawing the whole login screen at the phone's
// size (640 x 960 pixels) through the compositor, beside a plain Cairo and
// Pango loop drawing the same boxes, images, titles and texts (target 1.5 or
// less). (2) A GL frame (a full-screen background and 200 sprites, presented)
// with the login screen (which dims the whole screen) or a toast shown and
// unchanged, beside the same frame with no kit view shown (target 1.02 or
// less). (3) The same frames read back, as a capture or the desktop window
// reads them, where the kit is laid over the pixels read. Each GL frame ends
// with glFinish.
#include <GLES/gl.h>
#include <GLES/glext.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/RatioMain.h"
#include "hostkit/device/Device.h"
#include "hostkit/gl/CaptureSink.h"
#include "hostkit/gl/GLContext.h"
#include "hostkit/gl/GLDrawable.h"
#include "hostkit/gl/OesFramebuffer.h"
#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/Compositor.h"
#include "hostkit/ui/text/TextInputs.h"
#include "hostkit/ui/views/Control.h"
#include "hostkit/ui/views/Controls.h"
#include "hostkit/ui/views/Window.h"
#include "platform_sdk/Controller/UserCenter/Login/QLLoginViewController.h"

namespace {

constexpr int kWidth = 640, kHeight = 960;
// Pixels per point: the 320 x 480 point screen times 2 is kWidth x kHeight.
constexpr double kScale = 2;

// One drawing step of the plain loop, in screen points.
struct Step {
  enum Kind { Fill, Stroke, Text, Image };
  Step(Kind k, const hostkit::Rect& r, const hostkit::Color& c = {}) : kind(k), rect(r), color(c) {}
  Kind kind;
  hostkit::Rect rect;
  hostkit::Color color;
  // 0 leaves the corners square, see roundedRect.
  double radius = 0;
  std::string text;
  // Copies of a Step share this pointer and the image's, and Step frees neither. Both must stay
  // valid as long as the recorded list is drawn.
  PangoFontDescription* font = nullptr;
  PangoAlignment alignment = PANGO_ALIGN_LEFT;
  PangoEllipsizeMode ellipsis = PANGO_ELLIPSIZE_END;
  cairo_surface_t* image = nullptr;
};

PangoAlignment plainAlignment(hostkit::TextAlignment alignment) {
  return alignment == hostkit::TextAlignment::Center  ? PANGO_ALIGN_CENTER
         : alignment == hostkit::TextAlignment::Right ? PANGO_ALIGN_RIGHT
                                                      : PANGO_ALIGN_LEFT;
}

PangoFontDescription* plainFont(const hostkit::Font& font) {
  PangoFontDescription* face = pango_font_description_from_string("DejaVu Sans,WenQuanYi Micro Hei");
  if (font.bold) pango_font_description_set_weight(face, PANGO_WEIGHT_BOLD);
  // An absolute size is in Pango units, 1024 to a point here, and ignores the font map's
  // resolution: size 17 becomes 17408. The loop's scale of 2 then makes it 34 pixels.
  pango_font_description_set_absolute_size(face, font.size * PANGO_SCALE);
  return face;
}

// A button's normal look: its fill or background image, its title centred.
void recordButton(const hostkit::Button& button, const hostkit::Rect& at, std::vector<Step>& steps) {
  // A fill wins over a background image. The picture and the title are recorded after it, so they
  // are painted on top.
  if (const hostkit::Color* fill = button.backgroundFill(hostkit::ControlState::Normal)) {
    steps.emplace_back(Step::Fill, at, *fill);
  } else if (const std::string background = button.backgroundImage(); !background.empty()) {
    Step step(Step::Image, at);
    step.image = cairo_image_surface_create_from_png(background.c_str());
    // Cairo returns an error surface, not null, for a file it can't read. Such a step is left out,
    // as the loop divides by the image's width and height.
    if (cairo_surface_status(step.image) == CAIRO_STATUS_SUCCESS) steps.push_back(step);
  }
  if (const std::string picture = button.image(); !picture.empty()) {
    const hostkit::Size size = hostkit::Canvas::imageSize(picture);
    // Centred at its own size: a picture 40 wide on a button 100 wide starts 30 in.
    Step step(Step::Image, hostkit::Rect{at.x + (at.width - size.width) / 2, at.y + (at.height - size.height) / 2,
                                         size.width, size.height});
    step.image = cairo_image_surface_create_from_png(picture.c_str());
    if (cairo_surface_status(step.image) == CAIRO_STATUS_SUCCESS) steps.push_back(step);
  }
  if (const std::string title = button.title(); !title.empty()) {
    Step step(Step::Text, at, button.titleColor());
    step.text = title;
    step.font = plainFont(button.titleFont());
    step.alignment = PANGO_ALIGN_CENTER;
    step.ellipsis = PANGO_ELLIPSIZE_MIDDLE;
    steps.push_back(step);
  }
}

// A switch: its rounded track and its round knob, each with an edge.
void recordSwitch(const hostkit::Switch& control, const hostkit::Rect& at, std::vector<Step>& steps) {
  // Only the position of the view's frame is used; the size is fixed. The 27-point knob keeps a
  // margin of 2 on each side: when on, 22 + 27 = 49 of 51, and in height 2 + 27 + 2 = 31.
  const hostkit::Rect track{at.x, at.y, 51, 31};
  const hostkit::Rect knob{at.x + (control.isOn() ? 22 : 2), at.y + 2, 27, 27};
  const hostkit::Color white{1, 1, 1, 1};
  const auto shape = [&steps](Step::Kind kind, const hostkit::Rect& rect, const hostkit::Color& color) {
    Step step(kind, rect, color);
    // Half the height turns the square knob into a circle (13.5) and gives the track round ends
    // (15.5).
    step.radius = rect.height / 2;
    steps.push_back(step);
  };
  shape(Step::Fill, track, control.isOn() ? control.onTintColor() : white);
  if (!control.isOn()) shape(Step::Stroke, track, hostkit::Color{0.9, 0.9, 0.9, 1});
  shape(Step::Fill, knob, white);
  shape(Step::Stroke, knob, hostkit::Color{0, 0, 0, 0.15});
}

// A text field: its rounded box, then its text (dots when secure) or its
// grey placeholder on one line.
void recordField(const hostkit::TextField& field, const hostkit::Rect& at, std::vector<Step>& steps) {
  hostkit::Rect area = at;
  if (field.borderStyle() == hostkit::TextBorderStyle::RoundedRect) {
    Step box(Step::Fill, at, hostkit::Color{1, 1, 1, 1});
    box.radius = 5;
    steps.push_back(box);
    Step edge(Step::Stroke, at, hostkit::Color{0.75, 0.75, 0.75, 1});
    edge.radius = 5;
    steps.push_back(edge);
    // Keeps the text 7 points clear of the box on both sides; a field of another border style uses
    // its full width.
    area = hostkit::Rect{at.x + 7, at.y, at.width - 14, at.height};
  }
  const bool empty = field.text().empty();
  Step step(Step::Text, area, empty ? hostkit::Color{0.7, 0.7, 0.73, 1} : hostkit::Color{0, 0, 0, 1});
  if (empty) {
    step.text = field.placeholder();
  } else if (field.isSecure()) {
    for (size_t i = 0; i < field.text().size(); ++i) step.text += "\u2022";
  } else {
    step.text = field.text();
  }
  step.font = plainFont(field.font());
  step.alignment = plainAlignment(field.alignment());
  if (!step.text.empty()) steps.push_back(step);
}

// What the kit draws for the screen, read from its view tree once.
void record(const hostkit::View& view, double x, double y, std::vector<Step>& steps) {
  // Returning here drops the whole subtree, so children of a hidden view are not recorded either.
  if (view.isHidden()) return;
  const hostkit::Rect f = view.frame();
  // The x and y passed in are the parent's origin on the screen; adding the frame's makes them
  // this view's own.
  x += f.x;
  y += f.y;
  const hostkit::Rect at{x, y, f.width, f.height};
  if (view.backgroundColor().alpha > 0) {
    Step step(Step::Fill, at, view.backgroundColor());
    step.radius = view.cornerRadius();
    steps.push_back(step);
  }
  // The order of steps is the order of painting: background, then the view's own content, then its
  // children over both.
  if (auto* label = dynamic_cast<const hostkit::Label*>(&view); label && !label->text().empty()) {
    Step step(Step::Text, at, label->textColor());
    step.text = label->text();
    step.font = plainFont(label->font());
    step.alignment = plainAlignment(label->alignment());
    steps.push_back(step);
  }
  if (auto* button = dynamic_cast<const hostkit::Button*>(&view)) recordButton(*button, at, steps);
  if (auto* field = dynamic_cast<const hostkit::TextField*>(&view)) recordField(*field, at, steps);
  if (auto* control = dynamic_cast<const hostkit::Switch*>(&view)) recordSwitch(*control, at, steps);
  if (auto* image = dynamic_cast<const hostkit::ImageView*>(&view); image && !image->image().empty()) {
    Step step(Step::Image, at);
    step.image = cairo_image_surface_create_from_png(image->image().c_str());
    if (cairo_surface_status(step.image) == CAIRO_STATUS_SUCCESS) steps.push_back(step);
  }
  const hostkit::Rect b = view.bounds();
  // Taking off the bounds' origin accounts for scrolled content: in a view at y 100 whose bounds
  // start at 30, a child with frame y 50 lands at 100 - 30 + 50 = 120.
  for (const auto& child : view.subviews()) record(*child, x - b.x, y - b.y, steps);
}

// Only adds the path; the caller fills or strokes it.
void roundedRect(cairo_t* cr, const hostkit::Rect& r, double radius) {
  if (radius <= 0) {
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    return;
  }
  // Keeps the first arc from being joined by a line to an earlier point. The arcs then run
  // clockwise from the top right corner, cairo_arc links each to the one before with a straight
  // edge, and closing the path draws the top edge.
  cairo_new_sub_path(cr);
  cairo_arc(cr, r.x + r.width - radius, r.y + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, r.x + r.width - radius, r.y + r.height - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, r.x + radius, r.y + r.height - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, r.x + radius, r.y + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// The login screen in a window of the phone's screen, and what it draws.
struct LoginScreen {
  // The window is shown before record reads it, because record skips hidden views. The steps are
  // taken once, so later changes to the screen would not reach the plain loop.
  LoginScreen() {
    hostkit::Device::shared().usePreset("iphone-retina");
    window = std::make_shared<hostkit::Window>(hostkit::Rect{0, 0, 320, 480});
    window->setRootViewController(std::make_shared<QLLoginViewController>());
    window->makeKeyAndVisible();
    record(*window, 0, 0, steps);
  }
  std::shared_ptr<hostkit::Window> window;
  std::vector<Step> steps;
};

LoginScreen& login() {
  // Never deleted, so the window outlives the benchmarks that hide and show it.
  static LoginScreen* screen = new LoginScreen;
  return *screen;
}

void BM_KitRedrawLoginScreen(benchmark::State& state) {
  LoginScreen& screen = login();
  screen.window->setHidden(false);
  for (auto _ : state) {
    // Asked for in each pass, since the redraw is what is timed.
    hostkit::Compositor::shared().setNeedsDisplay();
    benchmark::DoNotOptimize(hostkit::Compositor::shared().overlay(kWidth, kHeight));
  }
}
BENCHMARK(BM_KitRedrawLoginScreen)->Unit(benchmark::kMicrosecond);

void BM_PlainCairoPangoLoginScreen(benchmark::State& state) {
  const std::vector<Step>& steps = login().steps;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  for (auto _ : state) {
    cairo_t* cr = cairo_create(surface);
    // Wipes the last pass to transparent. The operator must go back to OVER, or the steps would
    // erase too instead of painting.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // From here on coordinates are in points, as the steps were recorded.
    cairo_scale(cr, kScale, kScale);
    for (const Step& step : steps) {
      const hostkit::Rect& r = step.rect;
      if (step.kind == Step::Fill) {
        cairo_set_source_rgba(cr, step.color.red, step.color.green, step.color.blue, step.color.alpha);
        roundedRect(cr, r, step.radius);
        cairo_fill(cr);
      } else if (step.kind == Step::Stroke) {
        cairo_set_source_rgba(cr, step.color.red, step.color.green, step.color.blue, step.color.alpha);
        cairo_set_line_width(cr, 1);
        // A stroke is centred on its path, so the path moves in by half the line width to keep the
        // edge inside the box: for x 10 and width 100 it runs from 10.5 to 109.5 and covers 10 to
        // 110.
        roundedRect(cr, hostkit::Rect{r.x + 0.5, r.y + 0.5, r.width - 1, r.height - 1}, step.radius);
        cairo_stroke(cr);
      } else if (step.kind == Step::Image) {
        // The clip, the move and the scale below hold for this image only; without the restore
        // they would pile up on later steps.
        cairo_save(cr);
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        cairo_clip(cr);
        cairo_translate(cr, r.x, r.y);
        // Stretches the image to the step's box: 100 pixels in 50 points scale by 0.5, which the
        // outer scale of 2 brings back to one image pixel per screen pixel.
        cairo_scale(cr, r.width / cairo_image_surface_get_width(step.image),
                    r.height / cairo_image_surface_get_height(step.image));
        cairo_set_source_surface(cr, step.image, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
      } else {
        PangoLayout* layout = pango_layout_new(context);
        pango_layout_set_font_description(layout, step.font);
        pango_layout_set_text(layout, step.text.data(), static_cast<int>(step.text.size()));
        // Both the ellipsis and the alignment work against this width; with none set, Pango would
        // neither shorten nor centre the text.
        pango_layout_set_width(layout, static_cast<int>(r.width * PANGO_SCALE));
        pango_layout_set_ellipsize(layout, step.ellipsis);
        pango_layout_set_alignment(layout, step.alignment);
        int width = 0, height = 0;
        pango_layout_get_size(layout, &width, &height);
        cairo_set_source_rgba(cr, step.color.red, step.color.green, step.color.blue, step.color.alpha);
        // Pango aligns across the width only, so the height is centred here, from Pango units back
        // to points: a text 20 high in a box of 31 starts 5.5 down.
        cairo_move_to(cr, r.x, r.y + (r.height - static_cast<double>(height) / PANGO_SCALE) / 2);
        pango_cairo_show_layout(cr, layout);
        g_object_unref(layout);
      }
    }
    cairo_destroy(cr);
    // Cairo requires a flush before the pixels are read directly.
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
  }
  g_object_unref(context);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_PlainCairoPangoLoginScreen)->Unit(benchmark::kMicrosecond);

// A presented GL frame of the phone's pixel size: a textured full-screen
// background and 200 sprites, then the present (no capture read-back).
struct GameFrame {
  // The context must be current before any GL call, and the renderbuffer bound before it gets its
  // storage. The layer supplies the size, 320 x 480 points at scale 2. The state set here is not
  // set again by draw, which relies on it.
  GameFrame() {
    context = hostkit::GLContext::create();
    if (!context || !hostkit::GLContext::setCurrent(context.get())) {
      std::fprintf(stderr, "no GL context\n");
      std::exit(1);
    }
    const hostkit::OesFramebuffer& f = hostkit::oes();
    hostkit::GLDrawable layer;
    layer.setBounds(320, 480);
    layer.setContentsScale(kScale);
    f.genFramebuffers(1, &framebuffer);
    f.genRenderbuffers(1, &renderbuffer);
    f.bindFramebuffer(GL_FRAMEBUFFER_OES, framebuffer);
    f.bindRenderbuffer(GL_RENDERBUFFER_OES, renderbuffer);
    context->renderbufferStorage(GL_RENDERBUFFER_OES, layer);
    f.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, renderbuffer);
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    // One unit is one pixel, with the origin at the bottom left.
    glOrthof(0, kWidth, 0, kHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    std::vector<unsigned char> texels(64 * 64 * 4);
    // The cast wraps at 256, so byte 37 holds 259 - 256 = 3. Alpha varies with the other channels,
    // which gives the blending real work.
    for (size_t i = 0; i < texels.size(); ++i) texels[i] = static_cast<unsigned char>(i * 7);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default filter expects mipmaps; with only level 0 loaded the texture would be incomplete
    // and not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // Added first, so the background lies under the sprites: the single draw call paints in array
    // order.
    quad(0, 0, kWidth, kHeight);
    // The remainders spread the sprites yet keep each one inside the frame. Sprite 20 sits at 740
    // % 588 = 152 and 1820 % 886 = 48, and x can reach at most 587 + 52 = 639.
    for (int i = 0; i < 200; ++i) quad((i * 37) % (kWidth - 52), (i * 91) % (kHeight - 74), 52, 74);
    hostkit::CaptureSink::shared().setKeepLastFrame(false);
  }
  // Two triangles sharing a diagonal, six corners in all. The background and 200 sprites make 201
  // * 6 = 1206 vertices, which draw gets as half the float count.
  void quad(float x, float y, float w, float h) {
    const float v[] = {x, y, x + w, y, x, y + h, x + w, y, x + w, y + h, x, y + h};
    const float t[] = {0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 0, 1};
    vertices.insert(vertices.end(), std::begin(v), std::end(v));
    coordinates.insert(coordinates.end(), std::begin(t), std::end(t));
  }
  void draw() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glVertexPointer(2, GL_FLOAT, 0, vertices.data());
    glTexCoordPointer(2, GL_FLOAT, 0, coordinates.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / 2));
    // The present acts on the bound renderbuffer, so it is bound again each frame.
    hostkit::oes().bindRenderbuffer(GL_RENDERBUFFER_OES, renderbuffer);
    context->presentRenderbuffer(GL_RENDERBUFFER_OES);
    glFinish();
  }
  std::unique_ptr<hostkit::GLContext> context;
  GLuint framebuffer = 0, renderbuffer = 0, texture = 0;
  std::vector<float> vertices, coordinates;
};

GameFrame& game() {
  static GameFrame* frame = new GameFrame;
  return *frame;
}

void BM_FrameWithUnchangedLoginScreen(benchmark::State& state) {
  GameFrame& frame = game();
  login().window->setHidden(false);
  // One frame outside the timing takes the cost of the kit having just changed, so the loop sees
  // it unchanged.
  frame.draw();
  for (auto _ : state) frame.draw();
}
BENCHMARK(BM_FrameWithUnchangedLoginScreen)->Unit(benchmark::kMicrosecond);

// A toast-sized box alone: only its part of the frame is blended.
void BM_FrameWithUnchangedToast(benchmark::State& state) {
  GameFrame& frame = game();
  login().window->setHidden(true);
  auto toast = std::make_shared<hostkit::Window>(hostkit::Rect{0, 0, 320, 480});
  // In pixels 280 x 100, about 4.6 percent of the 640 x 960 frame.
  auto box = std::make_shared<hostkit::View>(hostkit::Rect{90, 200, 140, 50});
  box->setBackgroundColor(hostkit::Color{0, 0, 0, 0.8});
  box->setCornerRadius(10);
  toast->addSubview(box);
  toast->makeKeyAndVisible();
  frame.draw();
  for (auto _ : state) frame.draw();
  toast.reset();
  login().window->setHidden(false);
}
BENCHMARK(BM_FrameWithUnchangedToast)->Unit(benchmark::kMicrosecond);

void BM_FrameWithoutKit(benchmark::State& state) {
  GameFrame& frame = game();
  // Calling login() builds the screen even here, so the baseline differs in what is shown, not in
  // what exists.
  login().window->setHidden(true);
  frame.draw();
  for (auto _ : state) frame.draw();
  login().window->setHidden(false);
}
BENCHMARK(BM_FrameWithoutKit)->Unit(benchmark::kMicrosecond);

// Frames read back after the present, with or without the login screen.
void readFrames(benchmark::State& state, bool withKit) {
  GameFrame& frame = game();
  login().window->setHidden(!withKit);
  // Switched on before the untimed frame, so the first read-back falls outside the loop. It is
  // switched off again afterwards because the sink is shared and the other frame benchmarks run
  // without read-back.
  hostkit::CaptureSink::shared().setKeepLastFrame(true);
  frame.draw();
  for (auto _ : state) frame.draw();
  hostkit::CaptureSink::shared().setKeepLastFrame(false);
  login().window->setHidden(false);
}

void BM_ReadFrameWithUnchangedLoginScreen(benchmark::State& state) { readFrames(state, true); }
BENCHMARK(BM_ReadFrameWithUnchangedLoginScreen)->Unit(benchmark::kMicrosecond);

void BM_ReadFrameWithoutKit(benchmark::State& state) { readFrames(state, false); }
BENCHMARK(BM_ReadFrameWithoutKit)->Unit(benchmark::kMicrosecond);

}  // namespace

// Each pair is the measured benchmark and then its baseline. The read-back frames have a baseline
// that also reads back, so that ratio shows the cost of the kit and not of the reading.
RATIO_MAIN({"BM_KitRedrawLoginScreen", "BM_PlainCairoPangoLoginScreen"},
           {"BM_FrameWithUnchangedLoginScreen", "BM_FrameWithoutKit"},
           {"BM_FrameWithUnchangedToast", "BM_FrameWithoutKit"},
           {"BM_ReadFrameWithUnchangedLoginScreen", "BM_ReadFrameWithoutKit"})
