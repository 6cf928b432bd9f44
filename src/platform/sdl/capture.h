#pragma once
// Screen capture and off-screen drawing, as screenshots, frame recording and
// the game's sharing screen use them: read back what the renderer drew,
// stretch a picture into an off-screen target of a given size and read that
// back, and encode a picture as PNG (to a file or to memory).
//
// A frame can only be read back after it has been drawn and before it is
// shown, so captures of the screen are taken inside the backend's Render
// (see SdlBackend::RequestFrameCapture).
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/picture.h"

namespace vz {

// Reads the renderer's current target (the screen, or a target texture),
// or `area` of it. `opaque` forces alpha to 255, as a picture of the screen
// should be (a window's back buffer may hold any alpha).
bool ReadPixels(SDL_Renderer* renderer, Picture& out, std::string& error, const SDL_Rect* area = nullptr,
                bool opaque = true);

// Draws `src` stretched over a new w x h off-screen target, cleared to
// transparent black first, with linear filtering; a picture more than twice
// the target's size is halved first (box-filtered) so that detail averages
// out instead of aliasing. Reads the target back into `out`. The renderer's
// current target is left as it was.
bool ScalePicture(SDL_Renderer* renderer, const Picture& src, int w, int h, Picture& out, std::string& error);

// PNG encoding, RGBA (or RGB when every pixel is opaque).
bool EncodePng(const Picture& picture, std::vector<std::uint8_t>& png, std::string& error);
bool SavePng(const Picture& picture, const std::string& file, std::string& error);

// A texture made from a picture (for drawing it again).
SDL_Texture* TextureFromPicture(SDL_Renderer* renderer, const Picture& picture, std::string& error);

}  // namespace vz
