#pragma once

// The newest version of each record of the first-generation stream: what the
// writer stores and the highest the reader accepts.

#include <cstddef>

namespace ci::heat_conduction_2d::first_generation::ox1_stream
{

constexpr char fileHeader[] = "TORVIKASTELWORKSOSTRELDESIGNERPROJECT";
constexpr int fileHeaderSize = sizeof fileHeader - 1;

constexpr int projectVersion = 3;
constexpr int summaryVersion = 3;
constexpr int constructionLinesVersion = 3;
constexpr int lineVersion = 3;
constexpr int vertexVersion = 2;
constexpr int areasVersion = 13;
constexpr int areaVersion = 1;
constexpr int areaTriangleVersion = 1;
constexpr int materialVersion = 5;
constexpr int gasVersion = 2;
constexpr int borderVersion = 2;
constexpr int borderLineVersion = 3;
constexpr int borderLineIdVersion = 1;
constexpr int ambientLineVersion = 4;
constexpr int ambientLineIdVersion = 1;
constexpr int textLabelVersion = 4;
constexpr int simulationVersion = 11;
constexpr int isothermVersion = 2;
constexpr int boxVersion = 1;

// The smallest number of bytes an element of each list takes in any version;
// a stored count is refused when that many elements cannot fit in what is
// left of the stream.
constexpr std::size_t minVertexBytes = 4 + 8 + 4;
constexpr std::size_t minLineBytes = 4 + 8 + 16;
constexpr std::size_t minMaterialBytes = 4 + 4 + 8 + 8;
constexpr std::size_t minAreaBytes = 4 + 4 + minMaterialBytes;
constexpr std::size_t minAreaTriangleBytes = 4 + 12 + 4;
constexpr std::size_t minBorderBytes = 4 + 4 + 4 + minMaterialBytes;
constexpr std::size_t minBorderLineBytes = 4 + minLineBytes + 4 + 12;
constexpr std::size_t minBorderLineIdBytes = 12;
constexpr std::size_t minAmbientLineBytes = 4 + 4 + 8 + 4 + 16;
constexpr std::size_t minTextLabelBytes = 4 + 8 + 12 + 8 + 4;
constexpr std::size_t minIsothermBytes = 4 + 8 + 4;
constexpr std::size_t minBoxBytes = 4 + 64 + 4;
constexpr std::size_t listCountBytes = 4;

} // namespace ci::heat_conduction_2d::first_generation::ox1_stream
