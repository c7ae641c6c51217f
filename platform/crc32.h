// CRC-32 (the polynomial of PNG and zip): one function for our two file formats.
#pragma once

#include <cstdint>
#include <string>

// The CRC-32 of `bytes`, as PNG chunks and zip entries carry it.
uint32_t crc32(const std::string& bytes);
