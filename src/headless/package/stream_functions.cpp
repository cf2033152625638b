/*
 * Lets minizip work on a stream through callbacks: the stream's address goes in as the opaque
 * pointer, and the open callback returns it as the handle that the others receive.
 */
#include "headless/package/stream_functions.h"

namespace headless {
namespace {

ITWStream& StreamOf(voidpf handle) { return *static_cast<ITWStream*>(handle); }

voidpf Open(voidpf stream, const void*, int) { return stream; }

uLong Read(voidpf, voidpf handle, void* buffer, uLong size) {
  return StreamOf(handle).Read({static_cast<char*>(buffer), size});
}

uLong Write(voidpf, voidpf handle, const void* bytes, uLong size) {
  StreamOf(handle).Write({static_cast<const char*>(bytes), size});
  return size;
}

ZPOS64_T Tell(voidpf, voidpf handle) { return StreamOf(handle).Position(); }

long Seek(voidpf, voidpf handle, ZPOS64_T offset, int origin) {
  ITWStream& stream = StreamOf(handle);
  // Offsets are unsigned, but a negative one still works by wrapping: from position 100, 2^64 - 4
  // leads to 96.
  if (origin == ZLIB_FILEFUNC_SEEK_CUR) offset += stream.Position();
  if (origin == ZLIB_FILEFUNC_SEEK_END) offset += stream.Size().value_or(0);
  return stream.Seek(offset) ? 0 : -1;
}

int LeaveOpen(voidpf, voidpf) { return 0; }

int Failed(voidpf, voidpf handle) { return StreamOf(handle).Failed() ? 1 : 0; }

}  // namespace

zlib_filefunc64_def StreamFunctions(ITWStream& stream) {
  // The last field is the opaque pointer, which minizip passes first to each callback.
  return {Open, Read, Write, Tell, Seek, LeaveOpen, Failed, &stream};
}

}  // namespace headless
