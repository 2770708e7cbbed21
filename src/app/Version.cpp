namespace blendrix {}
