// The data archive reader: checks the 64-byte header, decodes the header block, builds the folder tree from
// the name, file and directory tables, finds names without regard to ASCII case and decodes files
// (unscramble, Huffman, LZ). Every number read from the archive is checked before it is used.
#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "media/archive.h"

namespace pack {

namespace {

// Little-endian value of the first bytes bytes at p, built from the last byte down: {0x34, 0x12}
// with bytes 2 gives 0x1234; at most 8 bytes fit.
uint64_t Le(const uint8_t* p, int bytes) {
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

// offset + size <= limit without overflow.
bool Fits(uint64_t offset, uint64_t size, uint64_t limit) { return offset <= limit && size <= limit - offset; }

// One entry of the file table, file or folder. A size equal to NotCoded means that coding step was
// not applied; parent is the containing folder's index (-1 only for the root); children are
// indexes into Archive::nodes in table order.
struct Node {
  std::string upperPadded;  // the upper-case copy as stored, PackCount x 4 bytes
  std::string upper;        // up to its first zero byte
  std::string name;         // the name as written
  uint16_t parity = 0;
  bool directory = false;
  int64_t parent = -1;
  uint64_t dataAddress = 0, dataSize = 0, lzSize = NotCoded, huffSize = NotCoded;
  std::vector<int64_t> children;
};

}  // namespace

// One opened archive, handed out as const once Open succeeds. Either bytes holds it in memory
// (descriptor -1) or descriptor reads it from the file; size counts its bytes either way. Copying
// is deleted, so the destructor closes the descriptor exactly once.
struct Archive {
  // An archive file is read where a file lies, not held whole: its bytes would stay in memory beside every
  // picture and sound decoded from them. Archive bytes handed over in memory are kept as they are.
  std::string bytes;
  int descriptor = -1;
  uint64_t size = 0;
  std::string keyString;
  ScrambleKey key;
  // An unknown code page in the header leaves this value (see Open).
  uint32_t codePage = 932;
  uint32_t flags = 0;
  // The kilobytes at each end of a file that the Huffman coder covers; HuffmanWhole means it
  // covers all of it.
  int huffmanKB = 0;
  uint64_t dataStart = 0;
  std::vector<Node> nodes;  // node 0 is the root

  Archive() = default;
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;
  ~Archive() {
    if (descriptor >= 0) close(descriptor);
  }
};

namespace {

// The archive's bytes from offset on; false when they lie outside it or the file no longer holds them.
bool ReadRegion(const Archive& a, uint64_t offset, uint64_t count, std::string* out) {
  // Fits checks offset + count against size before any read, so neither the string copy nor pread
  // goes past the end.
  if (!Fits(offset, count, a.size)) return false;
  if (a.descriptor < 0) {
    out->assign(a.bytes, offset, count);
    return true;
  }
  out->resize(count);
  uint64_t done = 0;
  // pread may return fewer bytes than asked, so the loop goes on from where it stopped. It retries
  // on EINTR and fails on an error or on 0, which means the file is now shorter than size.
  while (done < count) {
    ssize_t got = pread(a.descriptor, out->data() + done, count - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<uint64_t>(got);
  }
  return true;
}

// The block of name, file and directory tables, headSize bytes once decoded. When stored as is
// (FlagHeadStored), it is read at nameTableStart and unscrambled with the archive key. Otherwise
// every byte from nameTableStart to the end is one scrambled Huffman stream, whose output is an LZ
// stream that decodes to headSize bytes.
bool DecodeHeaderBlock(const Archive& a, uint64_t headSize, uint64_t nameTableStart, std::string* block) {
  uint64_t fileSize = a.size;
  // nameTableStart must be checked here, or fileSize - nameTableStart below would wrap around.
  if (nameTableStart > fileSize || headSize > MaxDecodedSize) return false;
  if (a.flags & FlagHeadStored) {
    if (!ReadRegion(a, nameTableStart, headSize, block)) return false;
    if (!(a.flags & FlagNotScrambled))
      Scramble(reinterpret_cast<uint8_t*>(block->data()), block->size(), a.key, 0);
    return true;
  }
  std::string stream;
  if (!ReadRegion(a, nameTableStart, fileSize - nameTableStart, &stream)) return false;
  if (!(a.flags & FlagNotScrambled)) Scramble(reinterpret_cast<uint8_t*>(stream.data()), stream.size(), a.key, 0);
  const uint8_t* s = reinterpret_cast<const uint8_t*>(stream.data());
  uint64_t lzStreamSize;
  // The Huffman stream states its own output size, which becomes the LZ input's length.
  if (!HuffmanDecodedSize(s, stream.size(), &lzStreamSize)) return false;
  std::string lz;
  if (!HuffmanDecode(s, stream.size(), lzStreamSize, &lz)) return false;
  return LzDecode(reinterpret_cast<const uint8_t*>(lz.data()), lz.size(), headSize, block);
}

// Builds the folder tree from the decoded header block. Each folder is entered once, and no more nodes are
// made than the block has room for file entries, so a hostile table cannot loop or blow up.
bool BuildTree(Archive* a, const std::string& block, uint64_t fileTableOffset, uint64_t dirTableOffset) {
  const uint8_t* b = reinterpret_cast<const uint8_t*>(block.data());
  uint64_t size = block.size();
  if (fileTableOffset > size || dirTableOffset > size) return false;
  // The root plus at most one node per entry-sized slice of the block.
  uint64_t maxNodes = size / FileEntrySize + 1;

  // A file entry holds the name record's address at 0, attributes at 8, and data address, size, LZ
  // size and Huffman size at 40 to 64. The name record holds the pack count and parity, then the
  // upper-case and the written name in pack count x 4 bytes each. strnlen keeps each name inside
  // its slot even without a zero byte.
  auto readEntry = [&](uint64_t entryOffset, Node* node) -> bool {
    if (!Fits(fileTableOffset, entryOffset, size) || !Fits(fileTableOffset + entryOffset, FileEntrySize, size))
      return false;
    const uint8_t* e = b + fileTableOffset + entryOffset;
    uint64_t nameAddress = Le(e, 8);
    if (!Fits(nameAddress, 4, size)) return false;
    uint16_t packCount = static_cast<uint16_t>(Le(b + nameAddress, 2));
    // A zero pack count is refused, and Fits covers both names at 8 bytes per pack.
    if (packCount == 0 || !Fits(nameAddress + 4, uint64_t{packCount} * 8, size)) return false;
    const char* upper = reinterpret_cast<const char*>(b + nameAddress + 4);
    const char* written = upper + packCount * 4;
    node->parity = static_cast<uint16_t>(Le(b + nameAddress + 2, 2));
    node->upperPadded.assign(upper, packCount * 4);
    node->upper.assign(upper, strnlen(upper, packCount * 4));
    node->name.assign(written, strnlen(written, packCount * 4));
    node->directory = (Le(e + 8, 8) & AttrDirectory) != 0;
    node->dataAddress = Le(e + 40, 8);
    node->dataSize = Le(e + 48, 8);
    node->lzSize = Le(e + 56, 8);
    node->huffSize = Le(e + 64, 8);
    return true;
  };

  a->nodes.clear();
  a->nodes.emplace_back();
  a->nodes[0].directory = true;
  std::unordered_set<uint64_t> visited;
  // The walk is depth-first on an explicit stack. The root's directory entry lies at offset 0, and
  // a child folder's dataAddress is taken as its directory-table offset.
  std::vector<std::pair<uint64_t, int64_t>> pending{{0, 0}};  // directory-table offset, node
  while (!pending.empty()) {
    auto [dirOffset, nodeIndex] = pending.back();
    pending.pop_back();
    // A directory entry reached twice, through a cycle or two folders sharing it, fails the whole
    // tree.
    if (!visited.insert(dirOffset).second) return false;
    if (!Fits(dirTableOffset, dirOffset, size) || !Fits(dirTableOffset + dirOffset, DirEntrySize, size))
      return false;
    const uint8_t* d = b + dirTableOffset + dirOffset;
    uint64_t count = Le(d + 16, 8);
    uint64_t first = Le(d + 24, 8);
    // count is checked alone first, so that nodes.size() + count cannot overflow.
    if (count > maxNodes || a->nodes.size() + count > maxNodes) return false;
    for (uint64_t i = 0; i < count; ++i) {
      Node child;
      if (!readEntry(first + i * FileEntrySize, &child)) return false;
      child.parent = nodeIndex;
      int64_t childIndex = static_cast<int64_t>(a->nodes.size());
      if (child.directory) pending.push_back({child.dataAddress, childIndex});
      a->nodes.push_back(std::move(child));
      // nodes[nodeIndex] is looked up again after push_back, because the vector may have moved its
      // elements.
      a->nodes[nodeIndex].children.push_back(childIndex);
    }
  }
  return true;
}

// Checks the header and decodes the header block of an archive whose bytes or descriptor and size are set.
std::shared_ptr<const Archive> Open(std::shared_ptr<Archive> a, const std::string& keyString) {
  // Every failed check returns nullptr, and the Archive, with its descriptor, is released along
  // with the last shared_ptr.
  std::string header;
  if (!ReadRegion(*a, 0, ArchiveHeaderSize, &header)) return nullptr;
  const uint8_t* h = reinterpret_cast<const uint8_t*>(header.data());
  // The header must start with two magic bytes followed by exactly ArchiveVersion; any other
  // version is refused.
  if (h[0] != 0x44 || h[1] != 0x58 || Le(h + 2, 2) != ArchiveVersion) return nullptr;
  a->keyString = keyString;
  // The key is set before the header block is decoded, because unscrambling that block uses it.
  a->key = DeriveKey(keyString);
  uint64_t headSize = Le(h + 4, 4);
  a->dataStart = Le(h + 8, 8);
  uint64_t nameTableStart = Le(h + 16, 8);
  uint64_t fileTableOffset = Le(h + 24, 8);
  uint64_t dirTableOffset = Le(h + 32, 8);
  uint32_t codePage = static_cast<uint32_t>(Le(h + 40, 4));
  static const uint32_t KnownCodePages[] = {932, 936, 949, 950, 1200, 1201, 1252, 32764, 32766, 32767, 65001};
  // A code page not in the list is read as 932.
  a->codePage = 932;
  for (uint32_t cp : KnownCodePages)
    if (cp == codePage) a->codePage = cp;
  a->flags = static_cast<uint32_t>(Le(h + 44, 4));
  a->huffmanKB = h[48];
  if (a->dataStart > a->size) return nullptr;
  std::string block;
  if (!DecodeHeaderBlock(*a, headSize, nameTableStart, &block)) return nullptr;
  if (!BuildTree(a.get(), block, fileTableOffset, dirTableOffset)) return nullptr;
  return a;
}

// A path as bytes of the archive's code page. Paths are ASCII in practice; others are converted from UTF-8.
bool ToCodePage(const Archive& a, std::string_view utf8, std::string* out) {
  bool ascii = true;
  for (char c : utf8) ascii = ascii && static_cast<uint8_t>(c) < 0x80;
  // An all-ASCII path is used byte for byte, and so is any path for 65001 or for the codes from
  // 32764 up. Only the rest go through iconv, named UTF-16LE, UTF-16BE or "CP" plus the number.
  if (ascii || a.codePage == 65001 || a.codePage >= 32764) {
    out->assign(utf8);
    return true;
  }
  const char* name = a.codePage == 1200 ? "UTF-16LE" : a.codePage == 1201 ? "UTF-16BE" : nullptr;
  char cpName[16];
  if (!name) {
    std::snprintf(cpName, sizeof cpName, "CP%u", a.codePage);
    name = cpName;
  }
  iconv_t cd = iconv_open(name, "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string in(utf8);
  // The buffer allows four output bytes per input byte plus 8, and out is then cut to what iconv
  // wrote. A path it cannot convert makes the lookup fail.
  out->assign(in.size() * 4 + 8, '\0');
  char* inPtr = in.data();
  size_t inLeft = in.size();
  char* outPtr = out->data();
  size_t outLeft = out->size();
  bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1);
  iconv_close(cd);
  out->resize(out->size() - outLeft);
  return ok;
}

}  // namespace

std::shared_ptr<const Archive> OpenArchiveFile(const std::string& fileName, const std::string& keyString) {
  auto a = std::make_shared<Archive>();
  a->descriptor = open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (a->descriptor < 0) return nullptr;
  // Only a plain file, read for the size it has: a pipe or a device could feed bytes for ever.
  struct stat st;
  // Returning here drops a, whose destructor closes the descriptor.
  if (fstat(a->descriptor, &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  a->size = static_cast<uint64_t>(st.st_size);
  return Open(std::move(a), keyString);
}

std::shared_ptr<const Archive> OpenArchiveBytes(std::string bytes, const std::string& keyString) {
  auto a = std::make_shared<Archive>();
  // size is taken before bytes is moved from.
  a->size = bytes.size();
  a->bytes = std::move(bytes);
  return Open(std::move(a), keyString);
}

// Resolves a path to a node index, or -1. Both slash kinds separate parts, and empty parts are
// skipped, so leading, trailing or doubled separators change nothing. Every part but the last must
// match a folder, and the last must match a file. A match needs the same parity and the same
// upper-case name, zero-padded to pack count x 4 bytes as stored.
int64_t FindArchiveEntry(const Archive& archive, std::string_view innerPath) {
  std::string path;
  if (!ToCodePage(archive, innerPath, &path)) return -1;
  std::vector<std::string> parts;
  std::string current;
  for (char c : path) {
    if (c == '\\' || c == '/') {
      if (!current.empty()) parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) parts.push_back(current);
  // An empty path, or one made only of separators, names nothing.
  if (parts.empty()) return -1;

  int64_t dir = 0;
  for (size_t k = 0; k < parts.size(); ++k) {
    bool wantDirectory = k + 1 < parts.size();
    std::string upper = UpperName(parts[k]);
    uint16_t packCount = NamePackCount(upper.size());
    uint16_t parity = NameParity(upper);
    std::string padded = upper;
    padded.resize(packCount * 4, '\0');
    int64_t found = -1;
    for (int64_t child : archive.nodes[dir].children) {
      const Node& n = archive.nodes[child];
      if (n.directory == wantDirectory && n.parity == parity && n.upperPadded == padded) {
        found = child;
        break;
      }
    }
    if (found < 0) return -1;
    dir = found;
  }
  return dir;
}

bool ReadArchiveEntry(const Archive& a, int64_t entry, std::string* out) {
  // entry <= 0 rejects the root and the -1 of a failed FindArchiveEntry.
  if (entry <= 0 || entry >= static_cast<int64_t>(a.nodes.size())) return false;
  const Node& n = a.nodes[entry];
  if (n.directory || n.dataSize > MaxDecodedSize) return false;
  bool lz = n.lzSize != NotCoded;
  bool huffman = n.huffSize != NotCoded;
  uint64_t coded = lz ? n.lzSize : n.dataSize;  // what went into the Huffman coder, or is stored as it is
  if (coded > MaxDecodedSize) return false;
  uint64_t part = static_cast<uint64_t>(a.huffmanKB) * 1024;
  // With a part size set and more coded bytes than two parts, only the first and last parts are
  // Huffman-coded; the middle is stored raw after the Huffman stream. For example, huffmanKB 1
  // gives part 1024, and coded 5000 then gives huffmanOut 2048 and stored huffSize + 2952.
  bool split = huffman && a.huffmanKB != HuffmanWhole && coded > 2 * part;
  uint64_t huffmanOut = split ? 2 * part : coded;
  uint64_t stored = coded;
  if (huffman) {
    if (n.huffSize > a.size) return false;
    stored = n.huffSize + (split ? coded - 2 * part : 0);
    // Each decoded byte takes at least one bit of the stream, so more than eight output bytes per
    // stored byte is refused.
    if (huffmanOut > n.huffSize * 8) return false;
  }
  // An LZ stream must hold at least its header and may not claim more than MaxLzExpansion output
  // bytes per input byte.
  if (lz && (n.lzSize < LzHeaderSize || n.dataSize > n.lzSize * MaxLzExpansion)) return false;
  if (!Fits(a.dataStart, n.dataAddress, a.size)) return false;
  std::string region;
  if (!ReadRegion(a, a.dataStart + n.dataAddress, stored, &region)) return false;
  if (!(a.flags & FlagNotScrambled)) {
    std::vector<std::string> folders;
    // The folders' upper-case names, from the innermost outwards and stopping before the root, go
    // with the file's own upper name into its key.
    for (int64_t p = n.parent; p > 0; p = a.nodes[p].parent) folders.push_back(a.nodes[p].upper);
    ScrambleKey key = FileKey(a.keyString, n.upper, folders);
    Scramble(reinterpret_cast<uint8_t*>(region.data()), region.size(), key, n.dataSize);
  }

  std::string decoded;
  if (huffman) {
    std::string parts;
    if (!HuffmanDecode(reinterpret_cast<const uint8_t*>(region.data()), n.huffSize, huffmanOut, &parts))
      return false;
    // The result is the first part, then the raw middle read after the huffSize stream bytes, then
    // the last part: 1024 + 2952 + 1024 = 5000 in the example above.
    if (split) {
      decoded.reserve(coded);
      decoded.append(parts, 0, part);
      decoded.append(region, n.huffSize, coded - 2 * part);
      decoded.append(parts, part, part);
    } else {
      decoded = std::move(parts);
    }
  } else {
    decoded = std::move(region);
  }
  // LZ decoding runs last, on the Huffman output or on the stored bytes, to dataSize bytes.
  if (lz) return LzDecode(reinterpret_cast<const uint8_t*>(decoded.data()), decoded.size(), n.dataSize, out);
  *out = std::move(decoded);
  return true;
}

// Lists every file with its path from the root, written names joined by backslashes. A folder's
// files come before those of its subfolders, which are pushed in reverse so that they are taken in
// table order.
std::vector<ArchiveFileInfo> ListArchiveFiles(const Archive& a) {
  std::vector<ArchiveFileInfo> files;
  std::vector<std::pair<int64_t, std::string>> pending{{0, ""}};
  while (!pending.empty()) {
    auto [dir, prefix] = pending.back();
    pending.pop_back();
    std::vector<std::pair<int64_t, std::string>> subfolders;
    for (int64_t child : a.nodes[dir].children) {
      const Node& n = a.nodes[child];
      std::string path = prefix.empty() ? n.name : prefix + "\\" + n.name;
      if (n.directory)
        subfolders.push_back({child, path});
      else
        files.push_back({path, child, n.dataSize});
    }
    for (auto it = subfolders.rbegin(); it != subfolders.rend(); ++it) pending.push_back(*it);
  }
  return files;
}

// Lists every folder path. Unlike ListArchiveFiles, subfolders are pushed in table order, so each
// folder's own subfolders are listed in table order but deeper levels are expanded from the last
// one first.
std::vector<std::string> ListArchiveFolders(const Archive& a) {
  std::vector<std::string> folders;
  std::vector<std::pair<int64_t, std::string>> pending{{0, ""}};
  while (!pending.empty()) {
    auto [dir, prefix] = pending.back();
    pending.pop_back();
    for (int64_t child : a.nodes[dir].children) {
      const Node& n = a.nodes[child];
      if (!n.directory) continue;
      std::string path = prefix.empty() ? n.name : prefix + "\\" + n.name;
      folders.push_back(path);
      pending.push_back({child, path});
    }
  }
  return folders;
}

// The header's Huffman part size and flags, as Open read them.
int ArchiveHuffmanKB(const Archive& a) { return a.huffmanKB; }
uint32_t ArchiveFlags(const Archive& a) { return a.flags; }

}  // namespace pack
