// The system's files, except where a test tells a call to fail: a full disk after so many bytes,
// a read error, a directory that takes no new file, a file system without reservations.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sys/filesystem.h"

// A call that can fail checks the registered faults first and reaches the real file system only
// when none applies. Descriptor calls carry no path, so Open and MakeTemporary note it in paths_
// and the later calls look it up there; a descriptor opened by other means matches only faults
// with an empty PathPart.
class TFaultyFiles : public TPosixFileSystem {
public:
    // ReadAt shares Read and WriteAt shares Write, so one byte budget covers both ways of moving
    // data.
    enum class TCall {
        Open,
        MakeTemporary,
        Read,
        Write,
        Reserve,
        Truncate,
        Sync,
        SetOwner,
        Rename
    };

    struct TFault {
        TCall Call;
        int Error;
        // Only for files whose path holds this (the template's directory for MakeTemporary);
        // empty: every file.
        std::string PathPart;
        // Read and Write: bytes that still go through, over all such files, before it fails.
        uint64_t AfterBytes = 0;
        // How often it fails before the call works again; 0: for ever.
        int Times = 0;
    };

    // A fault counts bytes and failures from the moment it is added; bytes moved earlier do not
    // use up its AfterBytes.
    void Fail(const TFault& fault) { faults_.push_back({fault, 0, 0}); }
    // paths_ stays, so descriptors still open match faults added afterwards.
    void Heal() { faults_.clear(); }

    TFileResult<int> Open(const std::string& path, int flags, unsigned mode) override {
        if (const int err = Failing(TCall::Open, path)) return {-1, err};
        TFileResult<int> fd = TPosixFileSystem::Open(path, flags, mode);
        if (fd.Ok()) paths_[fd.Value] = path;
        return fd;
    }
    TFileResult<int> MakeTemporary(std::string& pathTemplate) override {
        if (const int err = Failing(TCall::MakeTemporary, pathTemplate)) return {-1, err};
        TFileResult<int> fd = TPosixFileSystem::MakeTemporary(pathTemplate);
        if (fd.Ok()) paths_[fd.Value] = pathTemplate;
        return fd;
    }
    // Every byte goes through Read, where the faults are.
    TFileResult<const char*> Map(int, uint64_t) override { return {nullptr, ENODEV}; }
    TFileStatus Close(int fd) override {
        // Forgotten before the real close, since the system may hand the same number to the next
        // file.
        paths_.erase(fd);
        return TPosixFileSystem::Close(fd);
    }
    TFileResult<size_t> Read(int fd, char* buffer, size_t size) override {
        // A request is cut to what may still pass, and the error comes with a later call: with
        // AfterBytes 5000, a read of 8192 gets at most 5000 bytes, and once 5000 have passed the
        // next read fails.
        size_t allowed = Allowed(TCall::Read, fd, size);
        if (allowed == 0 && size > 0) {
            if (const int err = Failing(TCall::Read, PathOf(fd))) return {0, err};
        }
        return Count(TCall::Read, fd, TPosixFileSystem::Read(fd, buffer, allowed));
    }
    TFileResult<size_t> ReadAt(int fd, char* buffer, size_t size, uint64_t offset) override {
        size_t allowed = Allowed(TCall::Read, fd, size);
        if (allowed == 0 && size > 0) {
            if (const int err = Failing(TCall::Read, PathOf(fd))) return {0, err};
        }
        // The budget counts bytes moved, not positions, so reading the same range twice uses it
        // twice.
        return Count(TCall::Read, fd, TPosixFileSystem::ReadAt(fd, buffer, allowed, offset));
    }
    TFileResult<size_t> Write(int fd, const char* data, size_t size) override {
        size_t allowed = Allowed(TCall::Write, fd, size);
        if (allowed == 0 && size > 0) {
            if (const int err = Failing(TCall::Write, PathOf(fd))) return {0, err};
        }
        return Count(TCall::Write, fd, TPosixFileSystem::Write(fd, data, allowed));
    }
    TFileResult<size_t> WriteAt(int fd, const char* data, size_t size, uint64_t offset) override {
        size_t allowed = Allowed(TCall::Write, fd, size);
        if (allowed == 0 && size > 0) {
            if (const int err = Failing(TCall::Write, PathOf(fd))) return {0, err};
        }
        return Count(TCall::Write, fd, TPosixFileSystem::WriteAt(fd, data, allowed, offset));
    }
    TFileStatus Reserve(int fd, uint64_t size) override {
        // AfterBytes must stay 0 for calls other than Read and Write: no bytes are counted for
        // them, so a larger value would keep the fault from ever firing.
        if (const int err = Failing(TCall::Reserve, PathOf(fd))) return {err};
        return TPosixFileSystem::Reserve(fd, size);
    }
    TFileStatus Truncate(int fd, uint64_t size) override {
        if (const int err = Failing(TCall::Truncate, PathOf(fd))) return {err};
        return TPosixFileSystem::Truncate(fd, size);
    }
    TFileStatus Sync(int fd) override {
        if (const int err = Failing(TCall::Sync, PathOf(fd))) return {err};
        return TPosixFileSystem::Sync(fd);
    }
    TFileStatus SetOwner(int fd, uint32_t owner, uint32_t group) override {
        if (const int err = Failing(TCall::SetOwner, PathOf(fd))) return {err};
        return TPosixFileSystem::SetOwner(fd, owner, group);
    }
    TFileStatus Rename(const std::string& from, const std::string& to) override {
        // Matched by the new name; a PathPart found only in the old one has no effect.
        if (const int err = Failing(TCall::Rename, to)) return {err};
        return TPosixFileSystem::Rename(from, to);
    }

private:
    struct TActive {
        TFault Fault;
        uint64_t Passed;
        int Failed = 0;

        bool Spent() const { return Fault.Times > 0 && Failed >= Fault.Times; }
    };

    std::string PathOf(int fd) const {
        auto it = paths_.find(fd);
        return it == paths_.end() ? std::string() : it->second;
    }
    static bool Matches(const TFault& f, TCall call, const std::string& path) {
        return f.Call == call && (f.PathPart.empty() || path.find(f.PathPart) != std::string::npos);
    }
    int Failing(TCall call, const std::string& path) {
        for (TActive& a : faults_) {
            // The first fault in order of adding that is unspent, matches and has used up its
            // bytes decides the error; later ones do not count this failure.
            if (a.Spent() || !Matches(a.Fault, call, path) || a.Passed < a.Fault.AfterBytes)
                continue;
            ++a.Failed;
            return a.Fault.Error;
        }
        return 0;
    }
    // How much of size may still go through before a fault of this call.
    size_t Allowed(TCall call, int fd, size_t size) const {
        const std::string path = PathOf(fd);
        for (const TActive& a : faults_) {
            if (a.Spent() || !Matches(a.Fault, call, path)) continue;
            // With AfterBytes 6000 and 5000 passed, 1000 are left; of several matching faults the
            // smallest rest holds. The comparison keeps the unsigned difference from wrapping.
            const uint64_t left = a.Fault.AfterBytes > a.Passed ? a.Fault.AfterBytes - a.Passed : 0;
            size = static_cast<size_t>(std::min<uint64_t>(size, left));
        }
        return size;
    }
    TFileResult<size_t> Count(TCall call, int fd, TFileResult<size_t> result) {
        const std::string path = PathOf(fd);
        // Only bytes really moved are counted, so a short or failed transfer does not use up the
        // budget for what was asked.
        if (result.Ok()) {
            for (TActive& a : faults_)
                if (Matches(a.Fault, call, path)) a.Passed += result.Value;
        }
        return result;
    }

    std::vector<TActive> faults_;
    std::map<int, std::string> paths_;
};
