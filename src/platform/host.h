#pragma once
// What the host around the game does with the files the game writes.
//
// On a desktop the data folder is the disk and a shared picture is a file
// in the pictures folder: nothing more is done. In a phone's browser the
// data folder lives in the page's memory and the browser's storage holds
// the lasting copy, which is written back only when asked; and a picture
// is handed on to the phone's share sheet (or downloaded where there is
// none).
#include <string>

namespace vz {

// A file of the data folder changed (a save commit, a games-service record,
// an analytics line): the browser writes its storage back now, before the
// page can be closed. Cheap, and a no-op on a desktop.
void HostFilesWritten();

// A picture written for sharing: the page offers it to the share sheet.
void HostShareFile(const std::string& path, const std::string& caption, const std::string& message);

// A frame of the game has been drawn (the count since the start). A page
// keeps the count and the moment of the first one for whoever measures it.
void HostFrameDrawn(long frames);

// The run has ended with this exit status. A desktop process exits with
// it; a page has no exit, so the page is told and keeps its last picture.
void HostRunEnded(int status);

}  // namespace vz
