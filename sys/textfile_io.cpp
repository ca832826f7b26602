/*
 * Loads a file into a growing block as program text, and saves program text back in a file's form.
 * Loading guesses the form: the file is decoded strictly, and when the decoder breaks, the kind of
 * break decides which form the next pass from the start tries. Each pass overwrites the text of
 * the one before. Saving sends both parts of the text through one encoder into a file writer,
 * which is opened, prepared, written and committed in that order, or aborted when a step reports
 * an error. Failures come back as errno values, running out of memory included.
 */
#include "sys/textfile_io.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <stdexcept>

#include "sys/files.h"
#include "sys/textfile_chars.h"
#include "sys/textfile_runs.h"

namespace {

// Read pieces stay in the processor's cache between reading and decoding; a small file is read in
// one piece of about its size (a file whose size reads as 0 in pieces of the smallest size).
constexpr size_t kLoadPiece = 128 * 1024;
constexpr size_t kSmallestPiece = 4096;
// The block's pages are asked for this far ahead of the decoder (see PrepareForWriting).
constexpr uint64_t kPrepareStep = 2 << 20;
// Text is encoded and written in pieces of this size, and progress is reported after each.
constexpr size_t kSavePiece = 1 << 20;

// The form files are decoded in first: mail as Linux writes it.
constexpr TTextFormat kLikelyForm{.LfOnly = true, .Utf8 = true, .Bom = false};

// Lets a string serve as the block. The string is only referred to, so it must outlive this
// object.
class TStringBlock : public TTextBlock {
public:
    explicit TStringBlock(std::string& text) : text_(text) {}
    std::span<char> Reserve(uint64_t size) override {
        // An empty span makes the loader give up with ENOMEM; the test also keeps the cast below
        // from cutting off a large size.
        if (size > text_.max_size()) return {};
        // Resizing keeps the bytes written so far, as TTextBlock asks, but may move them, so spans
        // returned earlier no longer hold.
        text_.resize(static_cast<size_t>(size));
        return {text_.data(), text_.size()};
    }

private:
    std::string& text_;
};

// Passes over a whole file, each in one form, into the block.
class TLoader {
public:
    // The piece is one byte larger than the size hint, within its limits: a file of 10,000 bytes
    // gets a piece of 10,001, so one read can take it all and the next finds the end. The options
    // are kept by reference and must outlive the loader.
    TLoader(TFileSystem& fs, int fd, TTextBlock& block, uint64_t sizeHint,
            const TLoadOptions& options)
        : fs_(fs),
          fd_(fd),
          block_(block),
          sizeHint_(sizeHint),
          options_(options),
          pieceSize_(
              static_cast<size_t>(std::clamp<uint64_t>(sizeHint + 1, kSmallestPiece, kLoadPiece))),
          piece_(pieceSize_) {}

    // Reads the file from its start through decoder, or without one its bytes as they are. 0 or
    // an errno value; a decoder that broke is no error.
    [[nodiscard]] int Pass(TTextDecoder* decoder) {
        if (const TFileStatus s = fs_.Seek(fd_, 0); !s.Ok()) return s.Error;
        const bool plain = decoder == nullptr;
        // Lines are counted in the file's bytes, before decoding. In an LF-only file the LFs are
        // what become CR LF, so they are counted in place of the CRs.
        const uint8_t lineEnd = plain || !decoder->Format().LfOnly ? '\r' : '\n';
        // A pass starts its text afresh but keeps the block and its prepared pages from the pass
        // before.
        Written = Lines = 0;
        uint64_t done = 0;
        for (;;) {
            // Room for the most text a piece can give is made before the read, so a decoder that
            // stops short below has met a break and not a full block.
            if (!Reserve(Written + TTextDecoder::MaxText(pieceSize_))) return ENOMEM;
            // Without a decoder the bytes are read straight into the block, with no copy in
            // between.
            char* dest = plain ? room_.data() + Written : piece_.data();
            const TFileResult<size_t> n = fs_.Read(fd_, dest, pieceSize_);
            if (!n.Ok()) return n.Error;
            if (n.Value == 0) break;
            const auto bytes = reinterpret_cast<const uint8_t*>(dest);
            Lines += CountByte(bytes, bytes + n.Value, lineEnd);
            if (plain) {
                Written += n.Value;
            } else {
                const TTextStep step =
                    decoder->Decode(std::string_view(dest, n.Value), room_.data() + Written,
                                    room_.size() - Written);
                Written += step.Written;
                // The decoder broke. The half-made text is of no use, and LoadText learns the
                // reason from Broken().
                if (step.Read != n.Value) return 0;
            }
            done += n.Value;
            if (options_.Progress) options_.Progress(done, sizeHint_);
            if (options_.Cancelled && options_.Cancelled()) return ECANCELED;
        }
        if (plain) return 0;
        char tail[TTextDecoder::kMinRoom];
        const size_t n = decoder->Finish(tail, sizeof tail);
        // The round that read nothing had already reserved room beyond Written, which is where the
        // tail goes.
        std::copy(tail, tail + n, room_.data() + Written);
        Written += n;
        return 0;
    }

    // The text read so far.
    std::string_view Text() const { return {room_.data(), static_cast<size_t>(Written)}; }
    char* Data() { return room_.data(); }

    uint64_t Written = 0;
    uint64_t Lines = 0;

private:
    // Room for need bytes, with its pages asked for just ahead of the decoder.
    [[nodiscard]] bool Reserve(uint64_t need) {
        if (need > room_.size()) {
            // The first request covers the expected size and one piece more. Later ones add at
            // least an eighth, say from 800,000 to 900,000 bytes, so a text that outgrows its hint
            // does not ask again for every piece.
            const uint64_t want = std::max({need, room_.size() + room_.size() / 8,
                                            sizeHint_ + TTextDecoder::MaxText(pieceSize_)});
            room_ = block_.Reserve(want);
            // The grown block may lie elsewhere, with only the bytes up to Written already
            // touched, so the pages after them are asked for again.
            prepared_ = std::min<uint64_t>(prepared_, Written);
            if (room_.size() < need) return false;
        }
        // With a block of 5 MiB and a need of 300,000 bytes, one step prepares 2 MiB, and later
        // calls do nothing here until the need passes that. The last step is cut to the end of the
        // block.
        while (prepared_ < need && prepared_ < room_.size()) {
            const uint64_t step = std::min<uint64_t>(kPrepareStep, room_.size() - prepared_);
            PrepareForWriting(room_.data() + prepared_, static_cast<size_t>(step));
            prepared_ += step;
        }
        return true;
    }

    TFileSystem& fs_;
    int fd_;
    TTextBlock& block_;
    std::span<char> room_;
    uint64_t sizeHint_;
    const TLoadOptions& options_;
    // Must stay declared before piece_, whose size is taken from it during construction.
    size_t pieceSize_;
    std::vector<char> piece_;
    uint64_t prepared_ = 0;
};

// The length of the file the text gives in format.
uint64_t EncodedSize(std::string_view text, std::string_view more, const TTextFormat& format,
                     bool replace, std::vector<char>& out) {
    // A trial run whose output is thrown away, out being mere scratch space. It has to use the
    // format and replace setting of the real run, or the size will not match.
    TTextEncoder encoder(format, replace);
    uint64_t size = 0;
    // One encoder takes both parts, since a CR LF or a character may be split between them.
    for (std::string_view part : {text, more}) {
        while (!part.empty()) {
            const TTextStep step =
                encoder.Encode(part.substr(0, kSavePiece), out.data(), out.size());
            size += step.Written;
            part.remove_prefix(step.Read);
        }
    }
    return size + encoder.Finish(out.data(), out.size());
}

TLoadResult Failed(int error) {
    TLoadResult result;
    result.Error = error;
    return result;
}

TLoadResult Loaded(const TTextFormat& form, const TLoader& loader) {
    TLoadResult result;
    result.Format = form;
    result.Length = loader.Written;
    result.Lines = loader.Lines;
    return result;
}

}  // namespace

TLoadResult LoadText(const std::string& path, TTextBlock& block, const TLoadOptions& options,
                     TFileSystem& fs) {
    try {
        // Without O_NONBLOCK a named pipe would wait here for a writer and freeze the program.
        const TFileResult<int> opened = fs.Open(path, O_RDONLY | O_NONBLOCK);
        if (!opened.Ok()) return Failed(opened.Error);
        TOpenFile file(fs, opened.Value);
        const TFileResult<TFileInfo> info = fs.Info(file.Fd());
        if (!info.Ok()) return Failed(info.Error);
        // Tested before the general case, so that a directory gets its own error; pipes and
        // devices fall to the next line.
        if (info.Value.IsDirectory()) return Failed(EISDIR);
        if (!info.Value.IsRegular()) return Failed(EINVAL);

        TLoader loader(fs, file.Fd(), block, info.Value.Size, options);
        TTextFormat form = kLikelyForm;
        bool askedWindows = false;
        // Each pass that does not end in the result gives up one form for good, so there are
        // only a few.
        for (int pass = 0; pass < 8; ++pass) {
            // Asked at most once, before the first 8-bit decoding. The plain pass puts the raw
            // bytes into the block for the callback to judge, and the decoding pass then writes
            // over them.
            if (!form.Utf8 && !askedWindows && options.ReadAsWindows) {
                askedWindows = true;
                if (const int err = loader.Pass(nullptr); err != 0) return Failed(err);
                form.Windows = options.ReadAsWindows(loader.Text());
            }
            TTextDecoder decoder(form, true);
            if (const int err = loader.Pass(&decoder); err != 0) return Failed(err);
            // In the cases, continue starts the next pass and break leads to the result. A file
            // with CRs whose bytes are neither UTF-8 nor valid Windows-1252, though the callback
            // chose that, can take four decodings: LF-only UTF-8, UTF-8 with CRs, Windows-1252,
            // then code page 437 with the umlaut codes.
            switch (decoder.Broken()) {
                case TTextDecoder::TBreak::LineEnds:
                    form.LfOnly = false;
                    continue;
                case TTextDecoder::TBreak::Characters:
                    // A Windows text that is no valid Windows-1252 still gets its umlauts.
                    form.WindowsUmlauts = form.Windows;
                    form.Utf8 = form.Bom = form.Windows = false;
                    continue;
                case TTextDecoder::TBreak::None:
                    break;
            }
            // The format comes from the decoder, as form holds only what this pass was asked to
            // try.
            return Loaded(decoder.Format(), loader);
        }
        return Failed(EIO);
    } catch (const std::bad_alloc&) {
        return Failed(ENOMEM);
    } catch (const std::length_error&) {
        return Failed(ENOMEM);
    }
}

TSaveResult SaveText(const std::string& path, std::string_view text, std::string_view more,
                     const TTextFormat& format, const TSaveOptions& options, TFileSystem& fs) {
    TSaveResult result;
    try {
        result.Format = SaveFormat(format, text, more);
        TSafeFileWriter writer(fs);
        if (!options.CopyPlaces.empty()) writer.CopyPlaces = options.CopyPlaces;
        auto failed = [&](TFileStatus status) {
            // Abort comes first, so that KeptCopy reports how things stand after it.
            writer.Abort();
            result.Error = status.Error;
            result.KeptCopy = writer.KeptCopy();
            return result;
        };
        const TFileStatus opened =
            options.NewFileMode ? writer.OpenNew(path, *options.NewFileMode) : writer.Open(path);
        if (!opened.Ok()) return failed(opened);
        // Holds the largest output one piece can give. The trial run and the real one both use it.
        std::vector<char> out(TTextEncoder::MaxFile(kSavePiece));
        // The size is worked out only when an existing file is written in place, because it costs
        // a second encoding of the whole text. Otherwise Prepare gets 0.
        const uint64_t size = writer.InPlace() && !options.NewFileMode
                                  ? EncodedSize(text, more, result.Format, options.Replace, out)
                                  : 0;
        if (const TFileStatus s = writer.Prepare(size); !s.Ok()) return failed(s);

        TTextEncoder encoder(result.Format, options.Replace);
        const uint64_t total = static_cast<uint64_t>(text.size()) + more.size();
        uint64_t done = 0;
        for (std::string_view part : {text, more}) {
            while (!part.empty()) {
                const TTextStep step =
                    encoder.Encode(part.substr(0, kSavePiece), out.data(), out.size());
                if (const TFileStatus s = writer.Write(out.data(), step.Written); !s.Ok())
                    return failed(s);
                part.remove_prefix(step.Read);
                // Counts bytes of text, not of the file, to match total; the two differ wherever
                // the encoding changes lengths.
                done += step.Read;
                if (options.Progress) options.Progress(done, total);
            }
        }
        // Only after both parts: this brings out what the encoder still holds, such as a CR at the
        // very end of the text.
        const size_t tail = encoder.Finish(out.data(), out.size());
        if (const TFileStatus s = writer.Write(out.data(), tail); !s.Ok()) return failed(s);
        if (const TFileStatus s = writer.Commit(); !s.Ok()) return failed(s);
        return result;
    } catch (const std::bad_alloc&) {
        // The writer is local to the try block, so it has been destroyed by the time this runs.
        result.Error = ENOMEM;
    } catch (const std::length_error&) {
        result.Error = ENOMEM;
    }
    return result;
}

int LoadTextFile(const std::string& path, std::string& text, TTextFormat& format,
                 const TLoadOptions& options, TFileSystem& fs) {
    try {
        // Loading goes into a string of its own, so on failure the caller's text and format keep
        // their old values.
        std::string loaded;
        TStringBlock block(loaded);
        const TLoadResult result = LoadText(path, block, options, fs);
        if (!result.Ok()) return result.Error;
        // The block was reserved larger than the text, so the unused end is cut off.
        loaded.resize(static_cast<size_t>(result.Length));
        text = std::move(loaded);
        format = result.Format;
        return 0;
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    }
}

int SaveTextFile(const std::string& path, std::string_view text, const TTextFormat& format,
                 TFileSystem& fs) {
    // Only the error is passed on; a caller that must know where the old content was left needs
    // SaveText and its KeptCopy.
    return SaveText(path, text, {}, format, {}, fs).Error;
}
