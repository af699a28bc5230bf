// ParameterText: the stored parameter record as readable text and back. A
// settings file holds the record's bytes exactly as a host keeps them (1168
// bytes); these functions print every field as "name = value" lines and change
// one field from a "name=value" assignment, refusing unknown names and values
// outside the range the filter works with. Portable.
//
// Names follow the record's members: strength, transform.m[1][2],
// gradient.handles[3].opacity, catalogueCustomPath[0], ... Printed lines can be
// given back as assignments unchanged (doubles are printed exactly).
#pragma once

#include <string>
#include <vector>

#include "BlendParameters.h"

// Every field, one "name = value" line each; of the gradient only the handles
// in use (the count brought into 0..16).
std::string FormatParameters(const BlendParameters& p);

// Applies one "name=value" assignment. Spaces around the name and the number
// are ignored, a path is taken as written after '='. On failure the record is
// unchanged and `error` says why.
bool SetParameter(BlendParameters& p, const std::string& assignment, std::string& error);

// The names SetParameter accepts, in record order.
std::vector<std::string> ParameterNames();

// A record from a settings file's bytes: exactly the record's size, else
// false with `error` set.
bool ParametersFromBytes(const std::vector<char>& bytes, BlendParameters& p, std::string& error);
std::vector<char> ParametersToBytes(const BlendParameters& p);
