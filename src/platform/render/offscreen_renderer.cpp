/*
 * Renders frames into framebuffers of its own on a context that needs no window, and can copy the
 * result back into a Bitmap. Creation goes context, renderer, targets, because the later two make
 * GL calls; teardown runs the other way. With multisampling a frame passes through a second,
 * single-sampled framebuffer before it is read. Drawing makes the context current first, since GL
 * calls act on whichever context the thread has current.
 */
#include "platform/render/offscreen_renderer.h"

#include <algorithm>
#include <cstring>

#include "platform/render/detail/gl.h"
#include "platform/render/detail/gl_context.h"

namespace fd {

struct OffscreenRenderer::Impl {
    std::unique_ptr<detail::HeadlessContext> context;
    std::unique_ptr<Renderer> renderer;
    // The size actually allocated, which createTargets() raises to at least 1 by 1.
    glm::ivec2 size{0};
    // The count asked for; createTargets() limits it to what the driver supports each time it
    // runs.
    int samples = 0;
    // The frame is drawn into `draw`; with multisampling it is resolved into `resolve` to read.
    GLuint drawFramebuffer = 0, drawColour = 0, drawDepth = 0;
    GLuint resolveFramebuffer = 0, resolveColour = 0;

    // Needs the context current. GL ignores the name 0 when deleting, and the names are zeroed
    // afterwards, so it may run before anything was created or twice in a row.
    void destroyTargets() {
        glDeleteFramebuffers(1, &drawFramebuffer);
        glDeleteFramebuffers(1, &resolveFramebuffer);
        glDeleteRenderbuffers(1, &drawColour);
        glDeleteRenderbuffers(1, &drawDepth);
        glDeleteRenderbuffers(1, &resolveColour);
        drawFramebuffer = drawColour = drawDepth = resolveFramebuffer = resolveColour = 0;
    }

    // Replaces any earlier targets. On failure it leaves the partly built objects in place, for
    // destroyTargets() to release.
    bool createTargets(glm::ivec2 newSize, std::string* error) {
        destroyTargets();
        // A framebuffer with a zero-sized attachment is never complete, so an empty or negative
        // size becomes one pixel.
        size = glm::max(newSize, glm::ivec2(1));
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // Asking for more samples than GL_MAX_SAMPLES is a GL error. With a limit of 8, a request
        // for 16 gives 8; 0 gives ordinary single-sampled storage through the same calls.
        const int useSamples = std::clamp(samples, 0, static_cast<int>(maxSamples));

        glGenFramebuffers(1, &drawFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer);
        glGenRenderbuffers(1, &drawColour);
        glBindRenderbuffer(GL_RENDERBUFFER, drawColour);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, useSamples, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, drawColour);
        glGenRenderbuffers(1, &drawDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, drawDepth);
        // Colour and depth must have the same sample count, or the framebuffer is incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, useSamples, GL_DEPTH_COMPONENT24, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, drawDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            if (error) *error = "offscreen framebuffer is incomplete";
            return false;
        }
        // glReadPixels cannot read a multisampled framebuffer, so the samples are first merged
        // into this one. It has no depth buffer because only colour is copied.
        if (useSamples > 0) {
            glGenFramebuffers(1, &resolveFramebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer);
            glGenRenderbuffers(1, &resolveColour);
            glBindRenderbuffer(GL_RENDERBUFFER, resolveColour);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColour);
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
                if (error) *error = "offscreen resolve framebuffer is incomplete";
                return false;
            }
        }
        glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer);
        return true;
    }

    void drawFrame(const RenderFrame& frame) {
        context->makeCurrent();
        glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer);
        renderer->render(frame, size);
    }
};

OffscreenRenderer::OffscreenRenderer() : impl_(std::make_unique<Impl>()) {}

OffscreenRenderer::~OffscreenRenderer() {
    // Without a context no GL object exists and no GL call may be made; a create() that failed
    // also ends here, having reset the context itself.
    if (!impl_->context) return;
    impl_->context->makeCurrent();
    // GL objects go before the context that owns them.
    impl_->renderer.reset();
    impl_->destroyTargets();
}

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::create(const OffscreenOptions& options,
                                                             std::string* error) {
    std::unique_ptr<OffscreenRenderer> offscreen(new OffscreenRenderer());
    Impl& r = *offscreen->impl_;
    r.context = detail::HeadlessContext::create(error);
    if (!r.context) return nullptr;
    // Must be set before createTargets(), which reads it.
    r.samples = options.samples;
    r.renderer = Renderer::create(options.renderer, error);
    if (!r.renderer) {
        r.context.reset();
        return nullptr;
    }
    if (!r.createTargets(options.size, error)) {
        // The context is still current here, so renderer and targets are released while their GL
        // calls can work. Resetting the context last lets the destructor return at once.
        r.renderer.reset();
        r.destroyTargets();
        r.context.reset();
        return nullptr;
    }
    return offscreen;
}

// Makes the context current on the way, so that the caller can load textures straight away.
Renderer& OffscreenRenderer::renderer() {
    impl_->context->makeCurrent();
    return *impl_->renderer;
}

glm::ivec2 OffscreenRenderer::size() const {
    return impl_->size;
}

void OffscreenRenderer::resize(glm::ivec2 size) {
    // Compares with the allocated size, so repeating the same size each frame costs nothing.
    if (size == impl_->size) return;
    impl_->context->makeCurrent();
    impl_->createTargets(size, nullptr);
}

std::string OffscreenRenderer::backend() const {
    return detail::backendName(impl_->context->backend());
}

void OffscreenRenderer::draw(const RenderFrame& frame) {
    impl_->drawFrame(frame);
    // Blocks until the GPU has finished; without it a timer would measure little more than the
    // queuing of commands.
    glFinish();
}

Bitmap OffscreenRenderer::render(const RenderFrame& frame) {
    Impl& r = *impl_;
    r.drawFrame(frame);
    GLuint readFrom = r.drawFramebuffer;
    if (r.resolveFramebuffer) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, r.drawFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, r.resolveFramebuffer);
        // Resolving samples requires source and destination rectangles of equal size, so this
        // copies without scaling.
        glBlitFramebuffer(0, 0, r.size.x, r.size.y, 0, 0, r.size.x, r.size.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        readFrom = r.resolveFramebuffer;
    }
    // Binding GL_FRAMEBUFFER sets the read and the draw target together; the draw framebuffer is
    // bound again before returning.
    glBindFramebuffer(GL_FRAMEBUFFER, readFrom);
    Bitmap image;
    image.width = r.size.x;
    image.height = r.size.y;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    std::vector<std::uint8_t> upsideDown(image.rgba.size());
    // Rows arrive without padding, which the row arithmetic below counts on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, r.size.x, r.size.y, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
    // GL rows start at the bottom; images here start at the top.
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    // In an image three rows high, row 0 takes GL's row 2, row 1 stays in place and row 2 takes
    // row 0.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * row,
                    upsideDown.data() + static_cast<std::size_t>(image.height - 1 - y) * row, row);
    // A screenshot is opaque even where the clear colour or the UI left alpha below 1.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    glBindFramebuffer(GL_FRAMEBUFFER, r.drawFramebuffer);
    return image;
}

// Builds and tears down a whole context and renderer on each call; for a series of pictures, keep
// one OffscreenRenderer instead.
std::string saveScreenshot(const RenderFrame& frame, glm::ivec2 size, const std::string& path, int samples) {
    std::string error;
    OffscreenOptions options;
    options.size = size;
    options.samples = samples;
    auto offscreen = OffscreenRenderer::create(options, &error);
    if (!offscreen) return error;
    return savePng(offscreen->render(frame), path);
}

}  // namespace fd
